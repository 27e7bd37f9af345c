#pragma once

#include "model/JuegoValores.h"
#include "model/Numeros.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <vector>

class BotonColor;
class Documento;
class HojaEntrada;
class HojaResultados;
class QScrollBar;

// The sheets of the open calculation and what moves between them: the tab bar Patillas (one button a
// sheet, and Grabar and Cerrar), the client area the sheet on display stands in, and the scroll strip
// PicScroll with VScroll1. It shows the calculation it is given and forwards edits; it neither opens,
// saves nor asks anything.
class PilaHojas : public QWidget {
    Q_OBJECT
public:
    // `separador`: the decimal separator found at start-up, kept for the whole run.
    PilaHojas(Documento& documento, const QString& separador, QWidget* parent);
    ~PilaHojas() override;

    // The client area, where the start dialog and the vehicle chooser are drawn.
    QWidget* area() const { return m_area; }
    const QWidget* patillas() const { return m_patillas; }
    bool abierta() const { return m_resultados != nullptr; }
    // The sheet at tab position i (0 Técnicas ... 6 Indirectos, 7 Resultados); nullptr when closed.
    QWidget* hoja(int i) const;
    HojaEntrada* entrada(quilmer::Hoja hoja) const;
    HojaResultados* resultados() const { return m_resultados; }
    // The tab position of the sheet on display, or -1.
    int hojaActiva() const { return m_hojaActiva; }
    const quilmer::FormatoNumero& formato() const { return m_formato; }

    // Builds the eight sheets over the calculation, which the document has opened and costed already,
    // with Técnicas on display. False when its results could not be computed; the stack is then closed.
    bool Abrir();
    // No sheet: the state with no calculation. Safe to call with no sheet open.
    void Cerrar();
    // Every box, the results and every caption again, after the calculation changed as a whole.
    void MostrarCalculo();
    // The captions again, after a save stamped the personal date.
    void ActualizarTitulos();

    // Scrolling of the sheet on display (scroll values in twips).
    void SituarScroll(HojaEntrada* hoja);
    void MoverScroll(HojaEntrada* hoja);
    void CambioScroll();

signals:
    // A committed edit changed the calculation; every sheet shows it already.
    void CalculoEditado();
    // The tab bar's Grabar and Cerrar buttons.
    void GrabarPulsado();
    void CerrarPulsado();

protected:
    void wheelEvent(QWheelEvent* evento) override;

private:
    void CrearPatillas();
    void PulsarPatilla(int indice);
    void DesmarcarPatillas();
    void PonerRangoScroll(int altoHojaTwips);
    // The colours of sheet `indice` (tab order): the tab bar's background, its outer frame in ColorActivo.
    void PonerColoresHoja(int indice);
    void RefrescarCampos(const std::vector<quilmer::CampoId>& campos);

    Documento& m_documento;
    QString m_separador;
    quilmer::FormatoNumero m_formato;
    QColor m_colorActivo;
    QColor m_colorFondo;
    int m_hojaActiva = -1;

    QWidget* m_area;      // the client area: sheets and the two child windows
    QWidget* m_patillas;  // the tab bar
    QWidget* m_picScroll; // the scroll strip
    QScrollBar* m_scroll; // VScroll1
    std::array<BotonColor*, quilmer::kNumHojas> m_botones{};
    BotonColor* m_grabar = nullptr;
    BotonColor* m_salir = nullptr;
    std::array<HojaEntrada*, quilmer::kNumHojasEntrada> m_entradas{}; // by quilmer::Hoja
    HojaResultados* m_resultados = nullptr;
};
