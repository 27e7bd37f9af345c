/*
 * Asks for the date and the source of an edition and hands both back as values; nothing here
 * writes the edition itself. The two boxes come from a free function that takes any parent, and
 * the dialog adds the explanation, the folder and the buttons around them. The getters forward to
 * those boxes, so a caller reads them while the dialog still exists.
 */
#include "ui/dialogs/DialogoEdicion.h"

#include "ui/widgets/Fuentes.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DialogoEdicion::DialogoEdicion(const QString& tipo, const QString& carpeta, QWidget* parent) : QDialog(parent) {
    setObjectName(u"frmGuardarEdicion"_s);
    setWindowTitle(u"Guardar como edición del Almadrel"_s);

    auto* explicacion = new QLabel(u"Las cifras del Cálculo Personalizado pasan a ser una edición del Almadrel de "
                                   u"Costes del tipo «%1»: los cálculos nuevos de ese tipo empezarán con ellas y "
                                   u"se compararán con ellas."_s.arg(tipo),
                                   this);
    explicacion->setObjectName(u"lblExplicacion"_s);
    explicacion->setFont(FuenteHoja(true, 9.75));
    explicacion->setWordWrap(true);

    // The boxes are created as children of this dialog, which deletes them; m_cajas holds plain
    // pointers and owns nothing.
    m_cajas = CrearCajasEdicion(this);
    auto* formulario = new QFormLayout;
    formulario->addRow(u"Fecha de la edición:"_s, m_cajas.fecha);
    formulario->addRow(u"Fuente:"_s, m_cajas.fuente);

    auto* destino = new QLabel(u"Se guarda en su carpeta de ediciones: %1"_s.arg(carpeta), this);
    destino->setObjectName(u"lblCarpeta"_s);
    destino->setWordWrap(true);
    destino->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar = botones->addButton(u"Aceptar"_s, QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(u"cmbAceptar"_s);
    aceptar->setDefault(true);
    // The source box starts empty and textChanged fires only on a change, so the button has to be
    // turned off here first.
    aceptar->setEnabled(false);
    QPushButton* cancelar = botones->addButton(u"Cancelar"_s, QDialogButtonBox::RejectRole);
    cancelar->setObjectName(u"cmbCancelar"_s);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Every comparison names the edition's source, so an edition is not saved without one.
    connect(m_cajas.fuente, &QLineEdit::textChanged, aceptar,
            [aceptar](const QString& texto) { aceptar->setEnabled(!texto.trimmed().isEmpty()); });

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(explicacion);
    columna->addLayout(formulario);
    columna->addWidget(destino);
    columna->addWidget(botones);
    // A word-wrapped label can shrink to a narrow column; this minimum keeps the explanation in
    // long lines and so sets the least width of the dialog.
    explicacion->setMinimumWidth(520);
}

quilmer::Fecha DialogoEdicion::fecha() const {
    return m_cajas.Fecha();
}

QString DialogoEdicion::fuente() const {
    return m_cajas.Fuente();
}

quilmer::Fecha CajasEdicion::Fecha() const {
    const QDate dia = fecha->date();
    // Only the day is asked for, so the time fields are zero: 5 March 2026 gives {2026, 3, 5, 0,
    // 0, 0}.
    return {dia.year(), dia.month(), dia.day(), 0, 0, 0};
}

QString CajasEdicion::Fuente() const {
    // Trimmed like the test that enables "Aceptar", so the text judged there is the text returned
    // here.
    return fuente->text().trimmed();
}

CajasEdicion CrearCajasEdicion(QWidget* parent) {
    // The order follows the struct's declaration: the date box first, then the source box.
    CajasEdicion cajas{new QDateEdit(QDate::currentDate(), parent), new QLineEdit(parent)};
    cajas.fecha->setObjectName(u"txtFecha"_s);
    cajas.fecha->setCalendarPopup(true);
    cajas.fecha->setDisplayFormat(u"dd/MM/yyyy"_s);
    cajas.fecha->setMinimumDate(QDate(1900, 1, 1));
    cajas.fuente->setObjectName(u"txtFuente"_s);
    cajas.fuente->setPlaceholderText(u"Publicación de la asociación, 3.er trimestre de 2026"_s);
    return cajas;
}
