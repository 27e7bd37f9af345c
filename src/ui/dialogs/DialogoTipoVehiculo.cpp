#include "ui/dialogs/DialogoTipoVehiculo.h"

#include "ui/widgets/Fondo.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Fuentes.h"
#include "ui/widgets/Twips.h"

#include "analysis/Ediciones.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The picture and place of each type's button; its caption and file are the core's table of types.
struct Vehiculo {
    const char16_t* imagen;
    int left;
    int top;
};

// clang-format off
constexpr std::array<Vehiculo, kNumVehiculos> kVehiculos{{
    {u"articulado",              420, 780},
    {u"rigido-3-ejes",          2160, 780},
    {u"rigido-2-ejes",          3900, 780},
    {u"frigorifico-articulado", 5640, 780},
    {u"frigorifico-2-ejes",     7380, 780},
    {u"cisterna-quimicos",       420, 2880},
    {u"cisterna-gases",         2160, 2880},
    {u"cisterna-alimentacion",  3900, 2880},
    {u"cisterna-pulverulentos", 5640, 2880},
    {u"portavehiculos",         7380, 2880},
    {u"tren-carretera",          360, 4980},
    {u"portacontenedores",      2160, 4980},
    {u"volquete-graneles",      3900, 4980},
    {u"volquete-obra",          5640, 4980},
    {u"furgoneta",              7380, 4980},
}};
// clang-format on
static_assert(kNumVehiculos == quilmer::kNumTiposVehiculo);

constexpr int kLadoBoton = 975;
// Captions sit above their buttons, centred, ending 45 above the button; the longest take four lines.
constexpr int kAnchoEtiqueta = 1700;
constexpr int kAltoEtiqueta = 1020;
constexpr int kAncho = 8715;
constexpr int kAlto = 6315;
// A caption of the last column keeps this much of the chooser's edge free.
constexpr int kMargen = 180;
const QColor kFondo(224, 224, 224);

QIcon Dibujo(const QString& imagen, int lado, qreal escala) {
    QSvgRenderer lector(u":/vehiculos/"_s + imagen + u".svg"_s);
    QPixmap pixmap(QSize(lado, lado) * escala);
    pixmap.setDevicePixelRatio(escala);
    pixmap.fill(Qt::transparent);
    if (lector.isValid()) {
        QPainter pintor(&pixmap);
        lector.render(&pintor, QRectF(0, 0, lado, lado));
    }
    return QIcon(pixmap);
}

} // namespace

// The pictures are compiled into the ui library, which is static: the linker keeps them only when asked.
static void CargarDibujos() {
    Q_INIT_RESOURCE(vehiculos);
}

QString NombreVehiculo(int indice) {
    return DeUtf8(quilmer::kTiposVehiculo.at(static_cast<size_t>(indice)).nombre);
}

QString ArchivoVehiculo(int indice) {
    return DeUtf8(quilmer::kTiposVehiculo.at(static_cast<size_t>(indice)).archivo);
}

DialogoTipoVehiculo::DialogoTipoVehiculo(QWidget* parent) : VentanaHija(u"Tipo de Vehículo"_s, kAncho, kAlto, parent) {
    setObjectName(u"frmTipoVeh"_s);
    CargarDibujos();
    QWidget* cuerpo = this->cuerpo();
    PonerFondo(cuerpo, kFondo);

    for (int i = 0; i < kNumVehiculos; ++i) {
        const Vehiculo& vehiculo = kVehiculos.at(static_cast<size_t>(i));
        const QString nombre = NombreVehiculo(i);
        auto* boton = new QToolButton(cuerpo);
        boton->setObjectName(u"cmbVehiculos(%1)"_s.arg(i));
        boton->setToolTip(nombre);
        boton->setAccessibleName(nombre);
        boton->setGeometry(Px(vehiculo.left, vehiculo.top, kLadoBoton, kLadoBoton));
        const int lado = boton->width() - 8;
        boton->setIconSize(QSize(lado, lado));
        boton->setIcon(Dibujo(QString::fromUtf16(vehiculo.imagen), lado, devicePixelRatioF()));
        connect(boton, &QToolButton::clicked, this, [this, i] { emit Elegido(i); });

        auto* etiqueta = new QLabel(nombre, cuerpo);
        etiqueta->setObjectName(u"lblVehiculos(%1)"_s.arg(i));
        etiqueta->setFont(FuenteHoja(true));
        etiqueta->setWordWrap(true);
        etiqueta->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        const int alto = std::min(kAltoEtiqueta, vehiculo.top - 45);
        // Centred on its own button; near the chooser's edge the caption is narrower (it wraps) rather
        // than off centre.
        const int centro = vehiculo.left + kLadoBoton / 2;
        const int ancho = std::min(kAnchoEtiqueta, 2 * (kAncho - kMargen - centro));
        etiqueta->setGeometry(Px(centro - ancho / 2, vehiculo.top - 45 - alto, ancho, alto));
    }
    Situar(1500, 500);
}

void DialogoTipoVehiculo::showEvent(QShowEvent* evento) {
    VentanaHija::showEvent(evento);
    emit Mostrada();
}
