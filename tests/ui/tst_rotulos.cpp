#include "model/Catalogo.h"
#include "results/Rotulos.h"
#include "ui/sheets/DescripcionHojas.h"
#include "ui/sheets/RotulosCampos.h"
#include "ui/widgets/Formato.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <string_view>

using namespace Qt::StringLiterals;
using quilmer::CampoId;
using quilmer::Hoja;

Q_DECLARE_METATYPE(quilmer::CampoId)

namespace {

bool TieneCaja(CampoId campo) {
    const DescripcionHoja& descripcion = DescripcionDeHoja(campo.hoja);
    return std::any_of(descripcion.cajas.begin(), descripcion.cajas.end(),
                       [&](const CajaHoja& caja) { return caja.campo == campo.numero; });
}

} // namespace

// The captions that name a field away from its sheet: in the comparison with the current reference
// figures, and in the report's tables, where the rows of a frame stand under the frame's title.
class PruebaRotulos : public QObject {
    Q_OBJECT
private slots:
    // Every field with a box is named in words, and no two boxes of a sheet (of a frame, in the
    // report's form without the frame title) share a caption.
    void distintosYEnPalabras() {
        QHash<QString, QString> vistos;      // caption with the frame -> field
        QHash<QString, QString> vistosMarco; // sheet, frame title and caption without it -> field
        for (const quilmer::DescripcionCampo& descripcion : quilmer::Catalogo()) {
            const CampoId campo = descripcion.campo;
            if (campo.hoja == Hoja::R || !TieneCaja(campo)) {
                QVERIFY2(descripcion.clase != quilmer::Clase::Entrada,
                         quilmer::NombreCampo(campo).c_str()); // every input field has its box
                continue;
            }
            const QString nombre = DeUtf8(quilmer::NombreCampo(campo));
            const QString rotulo = RotuloFila(campo);
            const QString sinMarco = RotuloFila(campo, false);
            QVERIFY2(!rotulo.contains(nombre) && !sinMarco.contains(nombre), qPrintable(nombre + u": "_s + rotulo));
            const QString hoja = NombreHoja(campo.hoja);
            const QString clave = hoja + u'|' + rotulo;
            QVERIFY2(!vistos.contains(clave), qPrintable(nombre + u" y "_s + vistos.value(clave) + u": "_s + rotulo));
            vistos.insert(clave, nombre);
            const QString claveMarco = hoja + u'|' + TituloMarco(campo) + u'|' + sinMarco;
            QVERIFY2(!vistosMarco.contains(claveMarco),
                     qPrintable(nombre + u" y "_s + vistosMarco.value(claveMarco) + u": "_s + sinMarco));
            vistosMarco.insert(claveMarco, nombre);
        }
    }

    // A declared column heading is one the sheet shows over a column of the box's frame.
    void encabezadosDeLaHoja() {
        for (int h = 0; h < quilmer::kNumHojasEntrada; ++h) {
            const DescripcionHoja& descripcion = DescripcionDeHoja(static_cast<Hoja>(h));
            for (const CajaHoja& caja : descripcion.cajas) {
                const bool mostrado =
                    caja.columna == nullptr ||
                    std::any_of(descripcion.etiquetas.begin(), descripcion.etiquetas.end(), [&](const EtiquetaHoja& e) {
                        return e.marco == caja.marco && e.estilo == EstiloEtiqueta::Columna &&
                               std::u16string_view(e.texto) == caja.columna;
                    });
                QVERIFY2(mostrado, quilmer::NombreCampo({descripcion.hoja, caja.campo}).c_str());
            }
        }
    }

    // The workbook, the batch command and the sensitivity name fields in the core's words
    // (results/Rotulos.h); the sheets, the report and the comparison in the sheets' own. The two may
    // word a row differently but must name the same thing in the same money: every longer word of the
    // sheet's row caption is in the core's caption, save the rows the core puts shorter, and a box
    // under a heading of pesetas or euros is called so by the core too.
    void vocabulariosDeAcuerdo() {
        const QSet<QString> masCortos{u"F2(18)"_s, u"F2(19)"_s, u"F3(1)"_s, u"F3(2)"_s,
                                      u"F3(10)"_s, u"F3(11)"_s, u"I(1)"_s,  u"I(2)"_s};
        const QRegularExpression separador(u"\\W+"_s, QRegularExpression::UseUnicodePropertiesOption);
        const auto palabras = [&](const QString& texto) {
            QSet<QString> largas;
            for (const QString& palabra : texto.toLower().split(separador)) {
                if (palabra.size() >= 4) {
                    largas.insert(palabra);
                }
            }
            return largas;
        };
        for (int h = 0; h < quilmer::kNumHojasEntrada; ++h) {
            const DescripcionHoja& descripcion = DescripcionDeHoja(static_cast<Hoja>(h));
            for (const CajaHoja& caja : descripcion.cajas) {
                const CampoId campo{descripcion.hoja, caja.campo};
                const QString nombre = DeUtf8(quilmer::NombreCampo(campo));
                const QString nucleo = DeUtf8(quilmer::RotuloCampo(campo));
                const QString fila = QString::fromUtf16(caja.fila);
                QVERIFY2(masCortos.contains(nombre) || palabras(nucleo).contains(palabras(fila)),
                         qPrintable(nombre + u": "_s + fila + u" / "_s + nucleo));
                const QString columna =
                    caja.columna != nullptr ? QString::fromUtf16(caja.columna).toLower() : QString();
                for (const QString& moneda : {u"pesetas"_s, u"euros"_s}) {
                    QVERIFY2(columna.startsWith(moneda) == nucleo.contains(u'(' + moneda),
                             qPrintable(nombre + u": "_s + columna + u" / "_s + nucleo));
                }
            }
        }
    }

    void rotulos_data() {
        QTest::addColumn<CampoId>("campo");
        QTest::addColumn<QString>("rotulo");
        const auto fila = [](Hoja hoja, int numero, const QString& rotulo) {
            QTest::addRow("%s", quilmer::NombreCampo({hoja, numero}).c_str()) << CampoId{hoja, numero} << rotulo;
        };
        // A caption right over its box.
        fila(Hoja::T, 1, u"Descripción del vehículo: Descripción"_s);
        // The caption beside the box; the heading only where the row has two boxes.
        fila(Hoja::F1, 1, u"Precio del vehículo de tracción: Precio de Tarifa sin IVA (Pesetas)"_s);
        fila(Hoja::F1, 3, u"Precio del vehículo de tracción: Descuento sobre Tarifa (%)"_s);
        fila(Hoja::E, 3, u"Características: Kilómetros recorridos anualmente en carga (%)"_s);
        // Rows without a caption of their own: never the caption of the row below or above.
        fila(Hoja::F2, 13, u"Financiación: Capital a financiar (% sobre el precio de adquisición)"_s);
        fila(Hoja::F2, 14, u"Financiación: Capital a financiar (Pesetas)"_s);
        fila(Hoja::F2, 15, u"Financiación: Capital a financiar (Euros)"_s);
        fila(Hoja::F2, 16, u"Financiación: Periodo de financiación (años)"_s);
        fila(Hoja::F2, 18, u"Financiación: Interés anual de la financiación (EURIBOR a 1 año)"_s);
        fila(Hoja::F3, 7, u"Personal: Dieta total anual (Euros)"_s);
        fila(Hoja::F3, 8, u"Personal: Plus de Actividad (Pesetas /km)"_s);
        fila(Hoja::F3, 9, u"Personal: Plus de Actividad (Euros / km)"_s);
        fila(Hoja::F3, 10, u"Personal: Plus de Actividad total anual (Pesetas)"_s);
        fila(Hoja::F3, 11, u"Personal: Plus de Actividad total anual (Euros)"_s);
        fila(Hoja::I, 1, u"Costes anuales de gestión, comercialización y otros (Pesetas)"_s);
        fila(Hoja::I, 2, u"Costes anuales de gestión, comercialización y otros (Euros)"_s);
        // Rows of the same words told apart by their block's heading.
        fila(Hoja::V, 2, u"Carburante: Precio con IVA del carburante del vehículo (Pesetas / litro)"_s);
        fila(Hoja::V, 9, u"Carburante: Precio con IVA del carburante de los equipos (Pesetas / litro)"_s);
        fila(Hoja::V, 13, u"Carburante: Descuento del carburante de los equipos (Euros / litro)"_s);
        fila(Hoja::V, 15, u"Carburante: Precio de Adquisición sin IVA del carburante de los equipos (Euros / litro)"_s);
        fila(Hoja::V, 16, u"Neumáticos: Precio medio sin IVA de un neumático direccional (Pesetas / unidad)"_s);
        fila(Hoja::V, 24, u"Neumáticos: Duración media de los neumáticos direccionales (km)"_s);
        fila(Hoja::V, 25, u"Neumáticos: Duración media de los neumáticos motrices (km)"_s);
        fila(Hoja::V, 26, u"Neumáticos: Duración media de los neumáticos de arrastre (km)"_s);
        fila(Hoja::V, 27, u"Neumáticos: Duración media de los neumáticos del semirremolque o remolque (km)"_s);
        // A field without a box keeps its name.
        fila(Hoja::F1, 26, u"F1(26)"_s);
    }
    void rotulos() {
        QFETCH(CampoId, campo);
        QFETCH(QString, rotulo);
        QCOMPARE(RotuloFila(campo), rotulo);
        // The report's form leaves out the frame's title only.
        const QString marco = TituloMarco(campo);
        QCOMPARE(RotuloFila(campo, false), marco.isEmpty() ? rotulo : rotulo.mid(marco.size() + 2));
    }
};

QTEST_MAIN(PruebaRotulos)
#include "tst_rotulos.moc"
