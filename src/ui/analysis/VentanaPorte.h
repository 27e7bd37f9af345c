#pragma once

#include "analysis/Porte.h"
#include "ui/printing/JustificacionPorte.h"
#include "ui/window/Documento.h"

#include <QWidget>

#include <array>
#include <optional>

class PaginaApartado;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// frmPorte, "Precio de un porte": what a job costs with the vehicle's own costs, the price to ask and
// whether an offered price covers it ("Coste del porte"), and the diesel revision of the agreed price
// ("Revisión por gasóleo"). Not modal; reads the open calculation of `documento` and never changes it;
// follows it through Actualizar, and closes when no calculation is open. The year's hours and days
// start from the document's, and a valid change is announced for the document to keep.
class VentanaPorte : public QWidget {
    Q_OBJECT
public:
    enum class Pestana { Coste, Revision };

    VentanaPorte(const Documento& documento, quilmer::FormatoNumero formato, QWidget* padre);

    void Mostrar();
    // Recomputes every figure from the calculation as it is now.
    void Actualizar();

    // What the window holds now, for its page: empty while an input is wrong.
    const std::optional<quilmer::Porte>& porte() const { return m_porte; }
    const std::optional<quilmer::Revision>& revision() const { return m_revision; }
    // The page "Imprimir" writes; empty while the job cannot be priced.
    std::optional<JustificacionPorte::Contenido> Justificacion() const;

signals:
    // The year's hours and days as typed, each time they change to figures the terms can be priced on.
    void JornadaCambiada(const JornadaTecleada& jornada);

private:
    QWidget* CrearCoste();
    QWidget* CrearRevision();
    QLineEdit* NuevaCaja(quilmer::EntradaPorte entrada, QWidget* padre);
    // Reads a box, marking it when its text is wrong; the error goes to `error` when it is the first.
    std::optional<double> Leer(quilmer::EntradaPorte entrada, std::string& error);
    void MostrarCoste(const std::string& error);
    void MostrarRevision(std::string error);
    void Imprimir();
    QString Texto(double x, int decimales) const;

    const Documento& m_documento;
    quilmer::FormatoNumero m_formato;
    std::array<QLineEdit*, quilmer::kNumEntradasPorte> m_cajas{};
    QComboBox* m_factor = nullptr;
    QTabWidget* m_pestanas;
    QLabel* m_errorCoste = nullptr;
    PaginaApartado* m_paginaCoste = nullptr;
    QLabel* m_errorRevision = nullptr;
    QLabel* m_factorVehiculo = nullptr;
    PaginaApartado* m_paginaRevision = nullptr;

    quilmer::Jornada m_jornada;
    std::optional<quilmer::Terminos> m_terminos;
    std::optional<quilmer::Porte> m_porte;
    std::optional<quilmer::DatosRevision> m_datosRevision;
    std::optional<quilmer::Revision> m_revision;
};
