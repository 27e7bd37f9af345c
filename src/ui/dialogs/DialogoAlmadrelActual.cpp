/*
 * Shows the user what separates a calculation's reference figures from the current ones, and asks
 * the questions that go with replacing them. The difference dialog is filled once, in its
 * constructor, from a finished comparison; it changes no figures, and its outcome reaches the
 * caller only as accepted or rejected. Both the red notice inside it and the separate confirmation
 * take their verdict from the same date ordering, so they cannot disagree on what counts as older.
 * The question functions build their dialog on the stack, run it through Dialogos::Actual() and
 * turn its result into a plain value.
 */
#include "ui/dialogs/DialogoAlmadrelActual.h"

#include "ui/dialogs/DialogoTipoVehiculo.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/sheets/RotulosCampos.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Fuentes.h"

#include "model/Catalogo.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The flags leave out Qt::ItemIsEditable, so the figures can be selected but not typed over. The
// item has no owner until setItem hands it to the table.
QTableWidgetItem* Celda(const QString& texto, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* celda = new QTableWidgetItem(texto);
    celda->setTextAlignment(alineacion);
    celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return celda;
}

// A negative number of decimals is the mark for a text field and goes to TextoCampo; zero or more
// goes to TextoResultado, which rounds off the case the table needs: a 0 that stays visible.
QString Valor(const quilmer::Valor& valor, int decimales, const quilmer::FormatoNumero& formato) {
    return DeUtf8(decimales < 0 ? quilmer::TextoCampo(valor, decimales, formato)
                                : quilmer::TextoResultado(valor, decimales, formato));
}

// Which of two dates comes first, to the second.
auto Orden(const quilmer::Fecha& fecha) {
    // The tuple holds references into fecha, so it must be compared while that date is still
    // alive. Comparison goes from the year down and stops at the first difference: 31/12/2023
    // 23:59:59 comes before 1/1/2024 0:00:00 on the year alone.
    return std::tie(fecha.anio, fecha.mes, fecha.dia, fecha.hora, fecha.minuto, fecha.segundo);
}

// Strictly older: two dates equal to the second give false, which leaves that case to the second
// test in AvisoFechas and lets ConfirmarAlmadrelAnterior pass without asking.
bool Anterior(const quilmer::ComparacionAlmadrel& comparacion) {
    return Orden(comparacion.fechaActual) < Orden(comparacion.fechaCalculo);
}

// What the dates mean for the user: the current file older than, or as old as, the calculation's. Empty
// when it is newer, as it should be.
QString AvisoFechas(const quilmer::ComparacionAlmadrel& comparacion) {
    if (Anterior(comparacion)) {
        // Both dates go in through a single arg call, which fills %1 and %2 in one pass; the
        // current file's date comes first.
        return u"El Almadrel actual (%1) es anterior al del cálculo (%2): con «Aceptar» el cálculo volvería a "
               u"datos más antiguos."_s.arg(TextoFecha(comparacion.fechaActual), TextoFecha(comparacion.fechaCalculo));
    }
    if (Orden(comparacion.fechaActual) == Orden(comparacion.fechaCalculo)) {
        return u"El Almadrel actual es de la misma fecha que el del cálculo (%1)."_s.arg(
            TextoFecha(comparacion.fechaCalculo));
    }
    // The constructor hides the notice label when it gets this empty text.
    return {};
}

} // namespace

// The comparison and the number format are read only while the dialog is being built: the widgets
// keep finished texts, so neither has to outlive this call.
DialogoAlmadrelActual::DialogoAlmadrelActual(const quilmer::ComparacionAlmadrel& comparacion,
                                             const QString& edicionActual, const quilmer::FormatoNumero& formato,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"frmAlmadrelActual"_s);
    setWindowTitle(u"Comparar con el Almadrel actual"_s);
    const QString fechaCalculo = TextoFecha(comparacion.fechaCalculo);
    const QString fechaActual = TextoFecha(comparacion.fechaActual);
    const auto numDiferencias = static_cast<int>(comparacion.diferencias.size());

    auto* resumen = new QLabel(this);
    resumen->setObjectName(u"lblResumen"_s);
    resumen->setFont(FuenteHoja(true, 9.75));
    resumen->setWordWrap(true);
    const QString fechas = u"Almadrel de Costes del cálculo: %1. Almadrel actual: %2."_s.arg(fechaCalculo, fechaActual);
    // Only the plural wording carries the count, and arg applies to that last literal alone, not
    // to the dates joined before it. With no differences the sentence ends in a full stop instead
    // of a colon, since the table below is hidden.
    resumen->setText(numDiferencias == 0   ? fechas + u"\nNingún dato del Almadrel ha cambiado."_s
                     : numDiferencias == 1 ? fechas + u"\nHa cambiado un dato del Almadrel:"_s
                                           : fechas + u"\nHan cambiado %1 datos del Almadrel:"_s.arg(numDiferencias));

    auto* edicion = new QLabel(u"Almadrel actual: "_s + edicionActual, this);
    edicion->setObjectName(u"lblEdicion"_s);
    edicion->setWordWrap(true);

    auto* tabla = new QTableWidget(numDiferencias, 4, this);
    tabla->setObjectName(u"tblDiferencias"_s);
    tabla->setHorizontalHeaderLabels({u"Hoja"_s, u"Concepto"_s, u"En el cálculo\n(%1)"_s.arg(fechaCalculo),
                                      u"En el Almadrel actual\n(%1)"_s.arg(fechaActual)});
    tabla->verticalHeader()->hide();
    tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla->setWordWrap(false);
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    for (int fila = 0; fila < numDiferencias; ++fila) {
        const quilmer::DiferenciaAlmadrel& diferencia = comparacion.diferencias.at(static_cast<std::size_t>(fila));
        // As the box shows it, but a 0 written out: a figure that went to 0 must not read as missing.
        const quilmer::DescripcionCampo& campo = quilmer::Descripcion(diferencia.campo);
        // -1 sends a text field down the other branch of Valor; a numeric field shown with 2
        // decimals passes 2, for both of its columns.
        const int decimales = campo.EsTexto() ? -1 : campo.decimalesMostrados;
        tabla->setItem(fila, 0, Celda(NombreHoja(diferencia.campo.hoja)));
        tabla->setItem(fila, 1, Celda(RotuloFila(diferencia.campo)));
        tabla->setItem(fila, 2, Celda(Valor(diferencia.enCalculo, decimales, formato), derecha));
        tabla->setItem(fila, 3, Celda(Valor(diferencia.enActual, decimales, formato), derecha));
        // Has to follow the setItem for column 1, because item() returns null for a cell that has
        // not been filled.
        tabla->item(fila, 1)->setToolTip(DeUtf8(quilmer::NombreCampo(diferencia.campo)));
    }
    // Must run after the rows are filled, since it measures their contents; the width worked out
    // further down relies on these columns.
    tabla->resizeColumnsToContents();
    tabla->horizontalHeader()->setStretchLastSection(true);
    tabla->setVisible(numDiferencias > 0);

    auto* aviso = new QLabel(AvisoFechas(comparacion), this);
    aviso->setObjectName(u"lblAviso"_s);
    aviso->setFont(FuenteHoja(true, 9.75));
    aviso->setWordWrap(true);
    // Hidden explicitly when empty, so that the layout keeps no gap for it.
    aviso->setVisible(!aviso->text().isEmpty());
    {
        QPalette paleta = aviso->palette();
        paleta.setColor(QPalette::WindowText, QColor(192, 0, 0));
        aviso->setPalette(paleta);
    }

    auto* pregunta =
        new QLabel(u"Con «Aceptar» el cálculo toma los datos y la fecha del Almadrel actual y se recalcula; el Cálculo "
                   u"Personalizado no cambia."_s,
                   this);
    pregunta->setObjectName(u"lblPregunta"_s);
    pregunta->setWordWrap(true);

    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar = botones->addButton(u"Aceptar"_s, QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(u"cmbAceptar"_s);
    // Enter accepts here, unlike in PreguntarSiNo, where it declines.
    aceptar->setDefault(true);
    QPushButton* cancelar = botones->addButton(u"Cancelar"_s, QDialogButtonBox::RejectRole);
    cancelar->setObjectName(u"cmbCancelar"_s);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(resumen);
    columna->addWidget(edicion);
    // The stretch of 1 gives the table the extra height when the dialog is enlarged.
    columna->addWidget(tabla, 1);
    columna->addWidget(aviso);
    columna->addWidget(pregunta);
    columna->addWidget(botones);

    // Wide enough for every column without a scroll bar, tall enough for a dozen rows.
    int ancho = tabla->verticalScrollBar()->sizeHint().width() + 2 * tabla->frameWidth();
    // Added to the room already counted for the vertical scroll bar and both frame edges.
    for (int c = 0; c < tabla->columnCount(); ++c) {
        ancho += tabla->columnWidth(c);
    }
    // With 3 differences the height is the header plus 3 rows; with 40 it stops at 12 rows and the
    // rest are reached by scrolling.
    const int alto = tabla->horizontalHeader()->sizeHint().height() +
                     std::min(numDiferencias, 12) * tabla->verticalHeader()->defaultSectionSize() +
                     2 * tabla->frameWidth();
    tabla->setMinimumSize(std::max(ancho, 480), numDiferencias > 0 ? alto : 0);
    // Wide enough for its title to read whole, with no differences to list too. (A minimum set on the
    // dialog itself would replace the one its layout gives, and cut the table.)
    pregunta->setMinimumWidth(480);
}

// Esc or closing the window rejects the dialog, so it counts as "No". The widgets are children of
// the local dialog and go with it on return.
bool PreguntarSiNo(const QString& nombre, const QString& titulo, const QString& texto, QWidget* parent) {
    QDialog dialogo(parent);
    dialogo.setObjectName(nombre);
    dialogo.setWindowTitle(titulo);
    auto* etiqueta = new QLabel(texto, &dialogo);
    etiqueta->setFont(FuenteHoja(true, 9.75));
    etiqueta->setWordWrap(true);
    auto* botones = new QDialogButtonBox(&dialogo);
    QPushButton* si = botones->addButton(u"Sí"_s, QDialogButtonBox::AcceptRole);
    si->setObjectName(u"cmbSi"_s);
    // What is asked changes or loses figures: that is what needs the deliberate choice.
    QPushButton* no = botones->addButton(u"No"_s, QDialogButtonBox::RejectRole);
    no->setObjectName(u"cmbNo"_s);
    // Set explicitly because a button box with no default chosen makes its first accept button the
    // default when shown, which here would be "Sí".
    no->setDefault(true);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    auto* columna = new QVBoxLayout(&dialogo);
    columna->addWidget(etiqueta);
    columna->addWidget(botones);
    etiqueta->setMinimumWidth(420);
    return Dialogos::Actual().Ejecutar(dialogo) == QDialog::Accepted;
}

// With a current file of 2023 and a calculation of 2024 the question appears, and anything but
// "Sí" gives false; with the years swapped, or equal dates, it returns true and no dialog is
// built.
bool ConfirmarAlmadrelAnterior(const quilmer::ComparacionAlmadrel& comparacion, QWidget* parent) {
    if (!Anterior(comparacion)) {
        return true;
    }
    return PreguntarSiNo(u"frmAlmadrelAnterior"_s, u"Comparar con el Almadrel actual"_s,
                         u"El Almadrel actual (%1) es anterior al del cálculo (%2).\n\n¿Quiere sustituir el "
                         u"Almadrel de Costes del cálculo por el anterior?"_s.arg(TextoFecha(comparacion.fechaActual),
                                                                                  TextoFecha(comparacion.fechaCalculo)),
                         parent);
}

// There is no accept button: picking a type in the embedded chooser is what closes the dialog.
int PreguntarTipoVehiculo(QWidget* parent) {
    QDialog dialogo(parent);
    dialogo.setObjectName(u"frmPreguntaTipoVeh"_s);
    dialogo.setWindowTitle(u"Tipo de Vehículo"_s);
    auto* aviso = new QLabel(
        u"La descripción del Almadrel de Costes del cálculo no es la de ningún tipo de vehículo. Elija su tipo:"_s,
        &dialogo);
    aviso->setFont(FuenteHoja(true));
    aviso->setWordWrap(true);
    // The chooser itself, without the caption bar it has as a window of its own.
    auto* tipos = new DialogoTipoVehiculo(&dialogo);
    // Looked up by object name; if no such child is found, the chooser is simply shown as it is.
    if (auto* barra = tipos->findChild<QWidget*>(u"barraTitulo"_s)) {
        barra->hide();
    }
    int elegido = -1;
    // The index is stored before accept(), so it is ready when Ejecutar returns. Capturing locals
    // by reference holds because the dialog, the chooser and elegido all live within this call.
    QObject::connect(tipos, &DialogoTipoVehiculo::Elegido, &dialogo, [&](int indice) {
        elegido = indice;
        dialogo.accept();
    });
    auto* columna = new QVBoxLayout(&dialogo);
    columna->addWidget(aviso);
    columna->addWidget(tipos);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    columna->setSizeConstraint(QLayout::SetFixedSize);
    // The result is checked as well as the index, so a dismissed dialog gives -1.
    return Dialogos::Actual().Ejecutar(dialogo) == QDialog::Accepted ? elegido : -1;
}
