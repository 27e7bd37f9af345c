#pragma once

#include "ui/dialogs/DialogoEdicion.h"

#include "analysis/Ediciones.h"
#include "model/Numeros.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// frmActualizarEdiciones, "Actualizar las ediciones del Almadrel": the current edition of each of the
// fifteen vehicle types (date, source, folder); what has moved since, by cost group; a preview of each
// type's annual cost and cost per km before and after. "Aceptar" writes fifteen new editions into the
// user's editions folder, or nothing when a figure crosses its limits.
class DialogoActualizarEdiciones : public QDialog {
    Q_OBJECT
public:
    DialogoActualizarEdiciones(const quilmer::FormatoNumero& formato, QWidget* parent);

    // What "Aceptar" wrote: the folder and the date, for the message that follows.
    QString carpeta() const;
    quilmer::Fecha fecha() const;

private:
    void BuscarEdiciones();
    void ElegirCarpetaCompartida();
    void Recalcular();
    void Guardar();

    quilmer::FormatoNumero m_formato;
    quilmer::EdicionesEncontradas m_ediciones;
    std::vector<quilmer::EdicionActualizada> m_preparadas;
    QTableWidget* m_tablaEdiciones;
    QLabel* m_compartida;
    QPushButton* m_sinCompartida;
    std::vector<QLineEdit*> m_variaciones; // one per group, in the groups' order
    QLineEdit* m_gasoleo;
    CajasEdicion m_edicion{};
    QTableWidget* m_vistaPrevia;
    QLabel* m_mensaje;
    QPushButton* m_aceptar;
};
