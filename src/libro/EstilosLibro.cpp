/*
 * Numbers the distinct cell styles of a workbook and writes its style sheet from them. Numero
 * hands out the numbers while cells are being written, and Xml lists the styles afterwards in the
 * same order, because a cell refers to its style by position. Xml therefore has to run after the
 * last call to Numero, or a cell could name a style the sheet lacks.
 */
#include "EstilosLibro.h"

#include "XmlLibro.h"

#include <algorithm>

namespace quilmer {

int EstilosLibro::Numero(const EstiloCelda& estilo) {
    // Most cells are numbers with only their decimals: those skip the search.
    const bool soloDecimales = estilo.decimales >= 0 &&
                               static_cast<std::size_t>(estilo.decimales) < m_numeroDecimales.size() &&
                               estilo == EstiloDecimales(estilo.decimales);
    // 0 in this table means not made yet, as the styles kept here are numbered from 1.
    if (soloDecimales && m_numeroDecimales.at(static_cast<std::size_t>(estilo.decimales)) > 0) {
        return m_numeroDecimales.at(static_cast<std::size_t>(estilo.decimales));
    }
    // The plain style is never stored: it is the entry Xml writes first, at position 0.
    if (estilo == EstiloCelda{}) {
        return 0;
    }
    // With two styles stored, a new one gets 3; a style already in the map keeps its number and
    // adds nothing.
    const auto [numero, nuevo] = m_numeros.try_emplace(estilo, static_cast<int>(m_estilos.size()) + 1);
    if (nuevo) {
        m_estilos.push_back(estilo);
        m_atributos.push_back(" s=\"" + std::to_string(numero->second) + "\"");
    }
    if (soloDecimales) {
        m_numeroDecimales.at(static_cast<std::size_t>(estilo.decimales)) = numero->second;
    }
    return numero->second;
}

std::string EstilosLibro::Xml() const {
    std::string xml(kCabeceraXml);
    xml += "<styleSheet xmlns=\"";
    xml += kEspacioHoja;
    xml += "\">";
    // Number formats are numbered from 164, after the built-in ones.
    std::vector<std::string> codigos;
    // The number format of each style, at the same index as in m_estilos; 0 is the built-in
    // general format.
    std::vector<int> numeros;
    for (const EstiloCelda& estilo : m_estilos) {
        std::string codigo;
        // Decimals win over a date if a style has both. 0 decimals give "#,##0" and 2 give
        // "#,##0.00".
        if (estilo.decimales >= 0) {
            codigo = "#,##0";
            if (estilo.decimales > 0) {
                codigo += '.';
                codigo.append(static_cast<std::size_t>(estilo.decimales), '0');
            }
        } else if (estilo.fecha) {
            codigo = kFormatoFecha;
        }
        if (codigo.empty()) {
            numeros.push_back(0);
            continue;
        }
        const auto hallado = std::find(codigos.begin(), codigos.end(), codigo);
        // For a code not found, the distance is the size of the list, which is the index it is
        // about to get: the third distinct code becomes 166. It is worked out before push_back,
        // which can invalidate `hallado`.
        numeros.push_back(164 + static_cast<int>(hallado - codigos.begin()));
        if (hallado == codigos.end()) {
            codigos.push_back(codigo);
        }
    }
    if (!codigos.empty()) {
        xml += "<numFmts count=\"" + std::to_string(codigos.size()) + "\">";
        for (std::size_t i = 0; i < codigos.size(); ++i) {
            xml += "<numFmt numFmtId=\"" + std::to_string(164 + i) + "\" formatCode=\"";
            Escapado(xml, codigos[i], true);
            xml += "\"/>";
        }
        xml += "</numFmts>";
    }
    // Font 1 is the bold one, chosen by fontId below. The fills are the two that spreadsheets
    // expect at the start of the list.
    xml += "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
           "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    // One more than the stored styles, for the plain one written next.
    xml += "<cellXfs count=\"" + std::to_string(m_estilos.size() + 1) + "\">";
    xml += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (std::size_t i = 0; i < m_estilos.size(); ++i) {
        const EstiloCelda& estilo = m_estilos[i];
        xml += "<xf numFmtId=\"" + std::to_string(numeros[i]) + "\" fontId=\"" + (estilo.negrita ? "1" : "0") +
               "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
        if (numeros[i] != 0) {
            xml += " applyNumberFormat=\"1\"";
        }
        if (estilo.negrita) {
            xml += " applyFont=\"1\"";
        }
        std::string alineacion;
        // Right alignment wins: a style that also has an indent loses the indent.
        if (estilo.derecha) {
            alineacion += " horizontal=\"right\"";
        } else if (estilo.sangria > 0) {
            alineacion += " horizontal=\"left\" indent=\"" + std::to_string(estilo.sangria) + "\"";
        }
        if (estilo.ajustar) {
            alineacion += " vertical=\"top\" wrapText=\"1\"";
        }
        xml += alineacion.empty() ? "/>" : " applyAlignment=\"1\"><alignment" + alineacion + "/></xf>";
    }
    xml += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>";
    return xml;
}

} // namespace quilmer
