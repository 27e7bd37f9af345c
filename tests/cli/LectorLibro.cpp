/*
 * Reads a workbook back for the tests: `MiembroZip` has unzip print one member, `Parsear` turns it
 * into a libxml2 tree, and `Recorrer` walks that tree and hands its elements to a callback that
 * fills the result. `LeerHoja` must go through the styles part before the sheet, because a cell
 * carries only a style number that indexes the format list built from the styles. A failed step is
 * recorded as a test failure but does not stop the reading, so callers can get an empty or partial
 * result.
 */
#include "LectorLibro.h"

#include "Apoyo.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <functional>
#include <memory>
#include <string_view>

namespace quilmer {

namespace {

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// A part parsed; a part that is not well-formed XML fails the test.
Documento Parsear(const std::string& xml, const std::string& nombre) {
    // NOERROR and NOWARNING keep libxml2 from printing, so the failed expectation below is the
    // report. NONET bars network fetches, and HUGE lifts the parser's built-in size limits for big
    // sheets.
    Documento documento(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nombre.c_str(), nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE),
                        &xmlFreeDoc);
    // EXPECT does not return, so a null document still reaches the caller, which has to test it
    // before asking for the root.
    EXPECT_NE(documento, nullptr) << nombre << " no es XML bien formado";
    return documento;
}

// The view points into the tree and is valid only while the document lives.
std::string_view Nombre(const xmlNode* nodo) {
    return reinterpret_cast<const char*>(nodo->name);
}

// xmlGetProp returns an allocated copy that the caller must release with xmlFree. A missing
// attribute and an empty one both come back as "".
std::string Atributo(xmlNode* nodo, const char* nombre) {
    xmlChar* valor = xmlGetProp(nodo, reinterpret_cast<const xmlChar*>(nombre));
    std::string texto = valor != nullptr ? reinterpret_cast<const char*>(valor) : "";
    xmlFree(valor);
    return texto;
}

std::string Contenido(xmlNode* nodo) {
    xmlChar* valor = xmlNodeGetContent(nodo);
    std::string texto = valor != nullptr ? reinterpret_cast<const char*>(valor) : "";
    xmlFree(valor);
    return texto;
}

// Every element under `nodo`, in document order.
void Recorrer(xmlNode* nodo, const std::function<void(xmlNode*)>& visitar) {
    // Starts at `nodo` itself and goes on through its siblings, so passing the root visits the
    // root too.
    for (xmlNode* hijo = nodo; hijo != nullptr; hijo = hijo->next) {
        if (hijo->type == XML_ELEMENT_NODE) {
            visitar(hijo);
            Recorrer(hijo->children, visitar);
        }
    }
}

// Looks at direct children only; deeper elements of the same name are not found.
xmlNode* Hijo(xmlNode* nodo, std::string_view nombre) {
    for (xmlNode* hijo = nodo->children; hijo != nullptr; hijo = hijo->next) {
        if (hijo->type == XML_ELEMENT_NODE && Nombre(hijo) == nombre) {
            return hijo;
        }
    }
    return nullptr;
}

// Text with no leading number, the empty string included, leaves `n` at 0.
int Entero(const std::string& texto) {
    int n = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), n);
    return n;
}

// The spreadsheets' own escape of a character XML cannot hold: "_x0001_" is U+0001.
std::string SinEscapes(const std::string& texto) {
    std::string leido;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        unsigned codigo = 0;
        // For "_x0001_" at i = 0 the digits are at 2 to 5 and the closing underscore at 6.
        // Comparing `ptr` with the end demands that all four be hexadecimal; otherwise the
        // underscore is kept as plain text.
        if (texto[i] == '_' && i + 6 < texto.size() && texto[i + 1] == 'x' && texto[i + 6] == '_' &&
            std::from_chars(texto.data() + i + 2, texto.data() + i + 6, codigo, 16).ptr == texto.data() + i + 6) {
            leido += static_cast<char>(codigo);
            // Six here and one from the loop skip the seven characters of the escape.
            i += 6;
        } else {
            leido += texto[i];
        }
    }
    return leido;
}

} // namespace

std::string MiembroZip(const std::filesystem::path& archivo, const std::string& miembro) {
    const SalidaOrden unzip =
        EjecutarOrden("unzip -p " + EntreComillasDeShell(archivo) + " " + EntreComillasDeShell(miembro));
    EXPECT_EQ(unzip.estado, 0) << miembro;
    return unzip.salida;
}

double Celda::Numero() const {
    double x = 0;
    std::from_chars(valor.data(), valor.data() + valor.size(), x);
    return x;
}

const Celda* HojaLeida::En(const std::string& referencia) const {
    const auto celda = celdas.find(referencia);
    return celda == celdas.end() ? nullptr : &celda->second;
}

std::vector<std::string> NombresHojas(const std::filesystem::path& libro) {
    std::vector<std::string> nombres;
    const Documento documento = Parsear(MiembroZip(libro, "xl/workbook.xml"), "xl/workbook.xml");
    if (documento) {
        Recorrer(xmlDocGetRootElement(documento.get()), [&](xmlNode* nodo) {
            if (Nombre(nodo) == "sheet") {
                nombres.push_back(Atributo(nodo, "name"));
            }
        });
    }
    return nombres;
}

HojaLeida LeerHoja(const std::filesystem::path& libro, int numero) {
    HojaLeida hoja;
    std::map<std::string, std::string> codigos; // numFmtId → formatCode
    std::vector<std::string> formatos;          // by style number
    const Documento estilos = Parsear(MiembroZip(libro, "xl/styles.xml"), "xl/styles.xml");
    if (estilos) {
        Recorrer(xmlDocGetRootElement(estilos.get()), [&](xmlNode* nodo) {
            if (Nombre(nodo) == "numFmt") {
                codigos[Atributo(nodo, "numFmtId")] = Atributo(nodo, "formatCode");
            } else if (Nombre(nodo) == "xf" && nodo->parent != nullptr && Nombre(nodo->parent) == "cellXfs") {
                // The position in `formatos` is the style number, so each `xf` must add an entry.
                // An id that no `numFmt` declared yields an empty code, and the `numFmt` elements
                // have to come before `cellXfs` to be known here.
                formatos.push_back(codigos[Atributo(nodo, "numFmtId")]);
            }
        });
    }
    const std::string parte = "xl/worksheets/sheet" + std::to_string(numero) + ".xml";
    const Documento documento = Parsear(MiembroZip(libro, parte), parte);
    if (!documento) {
        return hoja;
    }
    Recorrer(xmlDocGetRootElement(documento.get()), [&](xmlNode* nodo) {
        const std::string_view nombre = Nombre(nodo);
        if (nombre == "col") {
            // The file counts columns from 1 and the map from 0: min="1" is stored under 0.
            hoja.anchos[Entero(Atributo(nodo, "min")) - 1] = std::stod(Atributo(nodo, "width"));
        } else if (nombre == "pane") {
            for (xmlAttr* atributo = nodo->properties; atributo != nullptr; atributo = atributo->next) {
                const char* clave = reinterpret_cast<const char*>(atributo->name);
                hoja.panel[clave] = Atributo(nodo, clave);
            }
        } else if (nombre == "c") {
            Celda celda;
            const std::string tipo = Atributo(nodo, "t");
            celda.tipo = tipo == "inlineStr" || tipo == "s" || tipo == "str" ? 's' : 'n';
            if (tipo == "inlineStr") {
                xmlNode* is = Hijo(nodo, "is");
                celda.valor = is != nullptr ? SinEscapes(Contenido(is)) : std::string();
            } else if (xmlNode* v = Hijo(nodo, "v")) {
                celda.valor = Contenido(v);
            }
            if (const std::string estilo = Atributo(nodo, "s"); !estilo.empty()) {
                // `at` throws if the style number has no entry, for instance when the styles part
                // did not parse. A cell without an `s` attribute keeps the empty format.
                celda.formato = formatos.at(static_cast<std::size_t>(Entero(estilo)));
            }
            hoja.celdas[Atributo(nodo, "r")] = celda;
        }
    });
    return hoja;
}

} // namespace quilmer
