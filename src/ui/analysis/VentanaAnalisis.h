#pragma once

#include "analysis/Analisis.h"
#include "analysis/PresentacionAnalisis.h"

#include <QWidget>

#include <optional>
#include <vector>

class Documento;
class PaginaApartado;
class AvisoEdicion;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QTabWidget;

// frmAnalisis, "Análisis": the comparison with the reference, the cost against the annual kilometres
// with the break-even of a freight rate, and the sensitivity of the cost per kilometre, one tab each.
// Not modal; one per main window. It reads the document, follows it through Actualizar and closes with
// it; the freight rate typed here goes to the document through TarifaCambiada.
class VentanaAnalisis : public QWidget {
    Q_OBJECT
public:
    enum class Pestana { Comparacion, Kilometraje, Sensibilidad };

    VentanaAnalisis(const Documento& documento, const quilmer::FormatoNumero& formato, QWidget* padre);

    // Brings the window up at `pestana`, with the figures of the calculation as it is now.
    void Mostrar(Pestana pestana);
    // Recomputes every figure; called after each change of the document.
    void Actualizar();

    const std::optional<quilmer::Analisis>& analisis() const { return m_resultado.analisis; }

signals:
    // The rate of the box as read: empty when the box is empty or holds no rate.
    void TarifaCambiada(std::optional<double> tarifa);
    // "Comparar" beside the note that a newer edition of the reference figures exists.
    void CompararConEdicionActual();

private:
    void LeerTarifa();
    void MostrarPaginas();
    QString Titulo(const std::string& texto) const;
    // The three tabs on paper, drawn from the presentation.
    bool Pintar(QPagedPaintDevice& dispositivo) const;
    QString NombrePropuesto() const;
    void Imprimir();
    void Exportar();

    AvisoEdicion* m_avisoEdicion;
    const Documento& m_documento;
    const quilmer::FormatoNumero& m_formato;
    quilmer::ResultadoAnalisis m_resultado;      // the analysis, or why there is none
    std::vector<quilmer::Frase> m_frasesEdicion; // what the comparison rests on, on screen and on paper
    quilmer::NumeroLeido m_tarifa;
    QTabWidget* m_pestanas;
    PaginaApartado* m_comparacion;
    PaginaApartado* m_kilometraje;
    PaginaApartado* m_sensibilidad;
    QLineEdit* m_cajaTarifa;
};
