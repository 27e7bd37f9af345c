/*
 * Shows an error text in a box that starts at a minimum size and grows with the message. The
 * constructor measures the label once its font and text are set, works out how far it overflows
 * the frame, and only then gives the frame, the button and the dialog their final sizes. The free
 * function builds the dialog on the stack and runs it through the shared dialog runner.
 */
#include "ui/dialogs/DialogoError.h"

#include "ui/dialogs/Dialogos.h"
#include "ui/widgets/Fondo.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Marco.h"
#include "ui/widgets/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

const QColor kFondo(194, 225, 239);

} // namespace

DialogoError::DialogoError(const QString& mensaje, const QString& titulo, QWidget* parent)
    : QDialog(parent, kDialogoFijo) {
    setObjectName(u"frmError"_s);
    setWindowTitle(titulo.isEmpty() ? u"Error"_s : titulo);
    PonerFondo(this, kFondo);

    auto* icono = new QLabel(this);
    icono->setObjectName(u"picIcono"_s);
    icono->setGeometry(Px(1560, 0, 480, 480));
    icono->setAlignment(Qt::AlignCenter);
    const int lado = std::min(icono->width(), icono->height());
    icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(lado, lado));

    auto* marco = new Marco(QString(), font(), this);
    marco->setObjectName(u"Frame1"_s);
    marco->setColor(kFondo);
    QRect zonaMarco = Px(60, 420, 3555, 1695);
    marco->setGeometry(zonaMarco);

    auto* etiqueta = new QLabel(marco);
    etiqueta->setObjectName(u"lblError"_s);
    etiqueta->setFont(FuenteHoja(true));
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setText(QString(mensaje).replace(u"\r\n"_s, u"\n"_s));
    etiqueta->move(Px(180), Px(240));
    // The label does not wrap, so its size follows the longest line and the number of lines. This
    // has to come after the font and the text are set and before the geometry is read below.
    etiqueta->adjustSize();

    auto* aceptar = new QPushButton(u"Aceptar"_s, this);
    aceptar->setObjectName(u"cmbAceptar"_s);
    aceptar->setDefault(true);
    aceptar->setAutoDefault(true);
    QRect zonaBoton = Px(1200, 2220, 1245, 345);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);

    // The label grows to fit its text; a long message widens and lengthens the dialog rather than
    // being cut off.
    QSize tamano(Px(3675), Px(2655));
    // The label's position is relative to the frame, so its right edge plus a margin is the frame
    // width it needs. With an edge at 300 pixels, a margin of 12 and a frame of 237, the surplus
    // is 75; zero or less means the text fits.
    const int sobraAncho = etiqueta->geometry().right() + Px(180) - zonaMarco.width();
    const int sobraAlto = etiqueta->geometry().bottom() + Px(120) - zonaMarco.height();
    if (sobraAncho > 0) {
        zonaMarco.setWidth(zonaMarco.width() + sobraAncho);
        // Half the surplus keeps the button and the icon centred: a dialog 75 pixels wider moves
        // them 37.
        zonaBoton.translate(sobraAncho / 2, 0);
        icono->move(icono->x() + sobraAncho / 2, icono->y());
        tamano.rwidth() += sobraAncho;
    }
    if (sobraAlto > 0) {
        zonaMarco.setHeight(zonaMarco.height() + sobraAlto);
        // The button sits below the frame, so it moves down by the whole surplus, not by half.
        zonaBoton.translate(0, sobraAlto);
        tamano.rheight() += sobraAlto;
    }
    marco->setGeometry(zonaMarco);
    aceptar->setGeometry(zonaBoton);
    setFixedSize(tamano);
}

void MostrarError(QWidget* propietario, const QString& mensaje, const QString& titulo) {
    DialogoError dialogo(mensaje, titulo, propietario);
    Dialogos::Actual().Ejecutar(dialogo);
}
