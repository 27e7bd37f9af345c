#pragma once

#include "analysis/Flota.h"
#include "ui/analysis/TareaFondo.h"
#include "ui/analysis/VentanaFlota.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class ModeloVistaPrevia;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

// "Cambiar el precio del gasóleo": the new price with VAT (and the discount) typed once for the fleet, within
// the limits of the fuel boxes of Costes Variables; a preview of what each vehicle's figures become, written
// nowhere; "Aceptar" saves each calculation that changes, as the save command does. Both run off the
// interface thread with their progress; Cancelar or Esc stops them (a save between two files, each
// replaced whole). A file that another program has open is left as it is: marked in the preview, and
// looked at again just before it would be written.
class DialogoGasoleo : public QDialog {
    Q_OBJECT
public:
    DialogoGasoleo(std::vector<quilmer::FilaFlota> filas, CalculoEnUso enUso, QWidget* parent);
    ~DialogoGasoleo() override;

    // After "Aceptar": the sentence that sums up, which calculations were saved, and a line for each one
    // left as it was.
    const QString& resumen() const { return m_resumen; }

    void accept() override;
    void reject() override;

private:
    void Previsualizar();
    void RecogerVistaPrevia();
    void TerminarVistaPrevia();
    void RecogerGrabacion();
    void TerminarGrabacion(bool cancelada);
    void Avisar(const QString& texto, bool error);
    // Whether `archivo` is the calculation open in the main window with unsaved changes.
    bool AbiertoConCambios(const std::string& archivo) const;

    std::vector<quilmer::FilaFlota> m_filas;
    CalculoEnUso m_enUso;
    std::optional<quilmer::NuevoGasoleo> m_nuevo; // of the preview shown
    QString m_resumen;

    TareaFondo* m_vistaPrevia;
    struct Previsto {
        quilmer::CambioGasoleo cambio;
        QString enUsoPor; // who has it open in another program
    };
    std::shared_ptr<Buzon<Previsto>> m_cambiosListos;
    TareaFondo* m_grabacion;
    struct Grabado {
        std::size_t cambio; // its row of the preview
        std::string fallo;  // empty: saved
        bool abiertoConCambios;
        QString enUsoPor; // who has it open in another program
    };
    std::shared_ptr<Buzon<Grabado>> m_grabados;
    std::vector<Grabado> m_resultados;
    std::size_t m_porGrabar = 0; // handed to the save and not reported yet

    QLineEdit* m_precio;
    QLineEdit* m_descuento;
    ModeloVistaPrevia* m_modelo;
    QTableView* m_tabla;
    QLabel* m_aviso;
    QProgressBar* m_progreso;
    QPushButton* m_aceptar;
};

// The summary of a change of price, every line of it: the box grows with the text and then scrolls.
void MostrarResumenGasoleo(QWidget* propietario, const QString& texto);
