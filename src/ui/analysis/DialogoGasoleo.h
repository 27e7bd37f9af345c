#pragma once

#include "analysis/Flota.h"
#include "ui/analysis/VentanaFlota.h"

#include <QDialog>

#include <string>
#include <vector>

class CajaCampo;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Cambiar el precio del gasóleo": the new price with VAT (and the discount) typed once for the fleet, as
// the fuel boxes of Costes Variables take them; a preview of what each vehicle's figures become, written
// nowhere; "Aceptar" saves each calculation that changes, as the save command does.
class DialogoGasoleo : public QDialog {
    Q_OBJECT
public:
    DialogoGasoleo(std::vector<quilmer::FilaFlota> filas, CalculoEnUso enUso, const QString& separador,
                   QWidget* parent);

    // After "Aceptar": the sentence that sums up, and a line for each calculation left as it was.
    const QString& resumen() const { return m_resumen; }

    void accept() override;

private:
    void Previsualizar();
    // Whether `archivo` is the calculation open in the main window with unsaved changes.
    bool AbiertoConCambios(const std::string& archivo) const;

    std::vector<quilmer::FilaFlota> m_filas;
    CalculoEnUso m_enUso;
    QString m_separador;
    std::vector<quilmer::CambioGasoleo> m_cambios;
    QString m_resumen;

    CajaCampo* m_precio;
    CajaCampo* m_descuento;
    QTableWidget* m_tabla;
    QLabel* m_aviso;
    QProgressBar* m_progreso;
    QPushButton* m_aceptar;
};
