#include "Apoyo.h"
#include "DialogosGuionados.h"
#include "ui/window/VentanaPrincipal.h"

#include "model/Numeros.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QtTest>

using namespace Qt::StringLiterals;

// The worked example as a Spanish user reads it: the program takes its decimal and grouping characters from
// the regional settings of the session (here es_ES.UTF-8, set before the application starts), and the
// toolkit sets the C library's locale from them too. Every other ui test fixes its locale itself.

class PruebaRegional : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PrepararPruebasUi();
        QLocale::setDefault(QLocale::system());
        QCOMPARE(QLocale().name(), u"es_ES"_s);
    }

    void init() {
        m_dialogos = std::make_unique<DialogosGuionados>();
        m_dialogos->Aceptar(); // the splash
        NadaQueRecuperar();
        m_ventana = VentanaPrincipal::Main(CopiaDeDatos(u"ejemplo.qlm"_s));
        QVERIFY(m_ventana->calculoAbierto());
    }
    void cleanup() {
        m_ventana.reset();
        m_dialogos.reset();
    }

    void cifrasDeLasHojasYDeLosResultados() {
        // The boxes with one to four decimals, in both columns.
        const QList<std::pair<QString, QString>> cajas{
            {u"TextSE(3)"_s, u"80,0"_s},       {u"TextOE(3)"_s, u"80,0"_s},       {u"TextSF1(1)"_s, u"15.000.000"_s},
            {u"TextSF1(2)"_s, u"90.151,82"_s}, {u"TextOF1(2)"_s, u"90.151,82"_s}, {u"TextSF2(17)"_s, u"6,000"_s},
            {u"TextOV(3)"_s, u"0,902"_s},      {u"TextSF3(9)"_s, u"0,0150"_s},    {u"TextSV(29)"_s, u"0,0150"_s},
            {u"TextOV(33)"_s, u"0,0180"_s},
        };
        for (const auto& [nombre, texto] : cajas) {
            QCOMPARE(std::pair(nombre, Buscar<QLineEdit>(m_ventana.get(), nombre)->text()), std::pair(nombre, texto));
        }
        // Every result and pie label, written with the Spanish characters.
        for (const quilmer::Juego juego : quilmer::kJuegos) {
            QVERIFY(m_ventana->documento().costeado(juego));
            for (const auto& [nombre, texto] : CifrasEjemplo(juego, quilmer::FormatoEspanol())) {
                QCOMPARE(std::pair(nombre, Buscar<QLabel>(m_ventana.get(), nombre)->text()), std::pair(nombre, texto));
            }
        }
    }

    void mensajesDeLimites_data() {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("pesetas") << u"TextSF1(1)"_s << u"Valor mínimo = 1.000.000\n\nValor máximo = 50.000.000\n\n"_s;
        QTest::newRow("euros") << u"TextSF1(2)"_s << u"Valor mínimo = 6.010,12\n\nValor máximo = 300.506,05\n\n"_s;
        QTest::newRow("decimales") << u"TextSF2(17)"_s << u"Valor mínimo = 0,1\n\nValor máximo = 25\n\n"_s;
    }

    void mensajesDeLimites() {
        QFETCH(QString, caja);
        QFETCH(QString, mensaje);
        m_dialogos->Aceptar();
        EscribirYEnter(*m_ventana, caja, u"99999999"_s);
        QCOMPARE(m_dialogos->vistos().size(), 2U);
        QCOMPARE(m_dialogos->vistos().back().texto, mensaje);
    }

private:
    std::unique_ptr<DialogosGuionados> m_dialogos;
    std::unique_ptr<VentanaPrincipal> m_ventana;
};

// The session's regional settings are in place before the toolkit reads them, as when a user starts it.
int main(int argc, char** argv) {
    qputenv("LANG", "es_ES.UTF-8");
    qputenv("LC_ALL", "es_ES.UTF-8");
    QApplication aplicacion(argc, argv);
    PruebaRegional prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_regional.moc"
