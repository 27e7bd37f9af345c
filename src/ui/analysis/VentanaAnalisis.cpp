#include "ui/analysis/VentanaAnalisis.h"

#include "model/Catalogo.h"
#include "ui/analysis/ColoresAnalisis.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/printing/Impresion.h"
#include "ui/widgets/Formato.h"
#include "ui/window/VentanaPrincipal.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDecimalesEuros = 2;
constexpr int kDecimalesKm = 3; // as the results sheet shows euros per km

enum Columna { kConcepto, kPersonal, kReferencia, kDiferencia, kPersonalKm, kReferenciaKm, kEfectoKm, kBarra };

// The effect bar of a comparison row: from the middle of the cell, to the right in red when the personal
// cost is above the reference, to the left in green when below; its length is the row's share of the
// largest effect (Qt::UserRole, -1 to 1).
class BarraEfecto : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        QStyledItemDelegate::paint(pintor, opcion, indice);
        const double parte = indice.data(Qt::UserRole).toDouble();
        const QRectF celda = QRectF(opcion.rect).adjusted(4, 4, -4, -4);
        const double medio = celda.center().x();
        const double largo = parte * celda.width() / 2;
        pintor->save();
        pintor->setPen(QPen(opcion.palette.color(QPalette::Mid), 1));
        pintor->drawLine(QPointF(medio, celda.top() - 2), QPointF(medio, celda.bottom() + 2));
        pintor->fillRect(QRectF(std::min(medio, medio + largo), celda.top(), std::fabs(largo), celda.height()),
                         parte > 0 ? kColorMas : kColorMenos);
        pintor->restore();
    }
};

// Round steps for the ticks of an axis from `minimo` to `maximo`: 1, 2, 2.5 or 5 times a power of ten,
// about six of them.
double Paso(double minimo, double maximo) {
    const double bruto = (maximo - minimo) / 6;
    if (!(bruto > 0) || !std::isfinite(bruto)) {
        return 1;
    }
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (bruto <= factor * potencia) {
            return factor * potencia;
        }
    }
    return 10 * potencia;
}

// The decimals a tick label needs for steps of `paso`.
int DecimalesPaso(double paso) {
    int decimales = 0;
    while (decimales < 6 &&
           std::fabs(paso * std::pow(10.0, decimales) - std::round(paso * std::pow(10.0, decimales))) > 1e-9) {
        ++decimales;
    }
    return decimales;
}

QFont Negrita(QFont fuente, int puntos = 0) {
    fuente.setBold(true);
    if (puntos > 0) {
        fuente.setPointSize(puntos);
    }
    return fuente;
}

QChartView* NuevaVista(const QString& nombre, QWidget* padre) {
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* vista = new QChartView(chart, padre);
    vista->setObjectName(nombre);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumSize(560, 380);
    return vista;
}

void Vaciar(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* eje : chart->axes()) {
        chart->removeAxis(eje);
        delete eje;
    }
}

} // namespace

VentanaAnalisis::VentanaAnalisis(VentanaPrincipal& ventana)
    : QWidget(&ventana, Qt::Window), m_ventana(ventana), m_pestanas(new QTabWidget(this)) {
    setObjectName(u"frmAnalisis"_s);
    setWindowTitle(u"Análisis"_s);
    setWindowIcon(InformacionAplicacion::Icono());
    m_pestanas->setObjectName(u"tabAnalisis"_s);
    m_pestanas->addTab(CrearComparacion(), u"Comparación con el Almadrel"_s);
    m_pestanas->addTab(CrearKilometraje(), u"Coste según el kilometraje"_s);
    m_pestanas->addTab(CrearSensibilidad(), u"Sensibilidad"_s);

    auto* imprimir = new QPushButton(u"Imprimir"_s, this);
    imprimir->setObjectName(u"cmbImprimir"_s);
    connect(imprimir, &QPushButton::clicked, this, &VentanaAnalisis::Imprimir);
    auto* exportar = new QPushButton(u"Exportar"_s, this);
    exportar->setObjectName(u"cmbExportar"_s);
    connect(exportar, &QPushButton::clicked, this, &VentanaAnalisis::Exportar);
    auto* cerrar = new QPushButton(u"Cerrar"_s, this);
    cerrar->setObjectName(u"cmbCerrar"_s);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(imprimir);
    botones->addWidget(exportar);
    botones->addWidget(cerrar);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(m_pestanas, 1);
    columna->addLayout(botones);
    resize(1100, 760);
}

QString VentanaAnalisis::Numero(double x, int decimales) const {
    return DeUtf8(quilmer::FormatearDecimales(x, decimales, m_ventana.formato()));
}

QString VentanaAnalisis::Titulo(const QString& texto) const {
    const QString vehiculo = DeUtf8(m_ventana.calculo().ValoresO.T(1).Txt());
    return vehiculo.isEmpty() ? texto : texto + u" — "_s + vehiculo;
}

QList<QWidget*> VentanaAnalisis::paginas() const {
    QList<QWidget*> lista;
    for (int i = 0; i < m_pestanas->count(); ++i) {
        lista.append(m_pestanas->widget(i));
    }
    return lista;
}

// A page of a tab: a column that starts with the page's heading, so that it reads on paper.
QWidget* VentanaAnalisis::NuevaPagina(const QString& nombre) {
    auto* pagina = new QWidget;
    pagina->setObjectName(nombre);
    auto* columna = new QVBoxLayout(pagina);
    auto* titulo = new QLabel(pagina);
    titulo->setFont(Negrita(titulo->font(), 12));
    m_titulos.append(titulo);
    columna->addWidget(titulo);
    return pagina;
}

QWidget* VentanaAnalisis::CrearComparacion() {
    auto* pagina = NuevaPagina(u"paginaComparacion"_s);
    auto* columna = static_cast<QVBoxLayout*>(pagina->layout());
    m_frase = new QLabel(pagina);
    m_frase->setObjectName(u"lblMayoresDiferencias"_s);
    m_frase->setWordWrap(true);
    m_frase->setFont(Negrita(m_frase->font()));
    m_tabla = new QTableWidget(0, kBarra + 1, pagina);
    m_tabla->setObjectName(u"tblComparacion"_s);
    m_tabla->setHorizontalHeaderLabels({u"Concepto"_s, u"Personal\n€ / año"_s, u"Almadrel\n€ / año"_s,
                                        u"Diferencia\n€ / año"_s, u"Personal\n€ / km"_s, u"Almadrel\n€ / km"_s,
                                        u"Efecto\n€ / km"_s, u"Efecto en el coste"_s});
    m_tabla->verticalHeader()->hide();
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setFocusPolicy(Qt::NoFocus);
    m_tabla->setStyleSheet(u"QTableView::item { padding: 0px 8px; }"_s);
    m_tabla->setItemDelegateForColumn(kBarra, new BarraEfecto(m_tabla));
    m_tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tabla->horizontalHeader()->setSectionResizeMode(kBarra, QHeaderView::Stretch);
    auto* leyenda = new QLabel(u"En rojo, lo que su cálculo gasta de más frente al Almadrel de Costes; en verde, lo "
                               u"que ahorra. El efecto es la diferencia entre los costes por kilómetro de cada juego, "
                               u"cada uno sobre sus propios kilómetros anuales."_s,
                               pagina);
    leyenda->setWordWrap(true);
    columna->addWidget(m_frase);
    columna->addWidget(m_tabla, 1);
    columna->addWidget(leyenda);
    return pagina;
}

QWidget* VentanaAnalisis::CrearKilometraje() {
    auto* pagina = NuevaPagina(u"paginaKilometraje"_s);
    auto* columna = static_cast<QVBoxLayout*>(pagina->layout());
    auto* fila = new QHBoxLayout;
    auto* etiqueta = new QLabel(u"Tarifa (euros por kilómetro en carga):"_s, pagina);
    m_tarifa = new QLineEdit(pagina);
    m_tarifa->setObjectName(u"TextTarifa"_s);
    m_tarifa->setMaxLength(8);
    m_tarifa->setFixedWidth(m_tarifa->fontMetrics().horizontalAdvance(u"0000,000"_s) + 16);
    m_tarifa->setAlignment(Qt::AlignRight);
    // Digits and at most three decimals after the user's decimal character.
    const QString separador = QRegularExpression::escape(m_ventana.separador());
    m_tarifa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"\\d{0,4}("_s + separador + u"\\d{0,3})?"_s), m_tarifa));
    etiqueta->setBuddy(m_tarifa);
    connect(m_tarifa, &QLineEdit::textChanged, this, &VentanaAnalisis::MostrarKilometraje);
    m_equilibrio = new QLabel(pagina);
    m_equilibrio->setObjectName(u"lblEquilibrio"_s);
    m_equilibrio->setFont(Negrita(m_equilibrio->font()));
    m_equilibrio->setWordWrap(true);
    fila->addWidget(etiqueta);
    fila->addWidget(m_tarifa);
    fila->addSpacing(16);
    fila->addWidget(m_equilibrio, 1);
    m_vistaKm = NuevaVista(u"chartKilometraje"_s, pagina);
    columna->addLayout(fila);
    columna->addWidget(m_vistaKm, 1);
    return pagina;
}

QWidget* VentanaAnalisis::CrearSensibilidad() {
    auto* pagina = NuevaPagina(u"paginaSensibilidad"_s);
    auto* columna = static_cast<QVBoxLayout*>(pagina->layout());
    m_vistaSensibilidad = NuevaVista(u"chartSensibilidad"_s, pagina);
    m_sinEfecto = new QLabel(pagina);
    m_sinEfecto->setObjectName(u"lblSinEfecto"_s);
    m_sinEfecto->setWordWrap(true);
    columna->addWidget(m_vistaSensibilidad, 1);
    columna->addWidget(m_sinEfecto);
    return pagina;
}

void VentanaAnalisis::Mostrar(Pestana pestana) {
    m_pestanas->setCurrentIndex(static_cast<int>(pestana));
    show();
    Actualizar();
    raise();
    activateWindow();
}

void VentanaAnalisis::Actualizar() {
    if (!m_ventana.calculoAbierto()) {
        close();
        return;
    }
    quilmer::ResultadoAnalisis resultado = quilmer::Analizar(m_ventana.calculo());
    m_analisis = std::move(resultado.analisis);
    m_fallo = DeUtf8(quilmer::MensajeAnalisis(resultado.fallo, m_ventana.formato()));
    const QStringList titulos{u"Comparación con el Almadrel de Costes"_s, u"Coste según el kilometraje anual"_s,
                              u"Sensibilidad del coste por kilómetro"_s};
    for (qsizetype i = 0; i < m_titulos.size(); ++i) {
        m_titulos.at(i)->setText(Titulo(titulos.at(i)));
    }
    MostrarComparacion();
    MostrarKilometraje();
    MostrarSensibilidad();
}

void VentanaAnalisis::MostrarComparacion() {
    m_tabla->setRowCount(0);
    if (!m_analisis) {
        m_frase->setText(m_fallo);
        return;
    }
    const bool porKm = m_analisis->conCostePorKm;
    const auto efecto = [porKm](const quilmer::FilaComparacion& fila) {
        return porKm ? fila.efectoKm.value_or(0) : fila.diferencia;
    };
    double mayor = 0;
    for (const quilmer::FilaComparacion& fila : m_analisis->comparacion) {
        mayor = std::max(mayor, std::fabs(efecto(fila)));
    }
    const auto conSigno = [this](double x, int decimales) {
        const QString texto = Numero(x, decimales);
        return x > 0 && texto != Numero(0, decimales) ? u"+"_s + texto : texto;
    };
    QStringList mayores;
    for (const quilmer::FilaComparacion& fila : m_analisis->comparacion) {
        const int n = m_tabla->rowCount();
        m_tabla->insertRow(n);
        const auto celda = [&](int columna, const QString& texto) {
            auto* item = new QTableWidgetItem(texto);
            item->setTextAlignment(columna == kConcepto ? Qt::AlignLeft | Qt::AlignVCenter
                                                        : Qt::AlignRight | Qt::AlignVCenter);
            m_tabla->setItem(n, columna, item);
            return item;
        };
        const auto porKmTexto = [&](const std::optional<double>& x, bool signo) {
            return x ? (signo ? conSigno(*x, kDecimalesKm) : Numero(*x, kDecimalesKm)) : QString();
        };
        celda(kConcepto, DeUtf8(fila.concepto));
        celda(kPersonal, Numero(fila.personal, kDecimalesEuros));
        celda(kReferencia, Numero(fila.referencia, kDecimalesEuros));
        celda(kDiferencia, conSigno(fila.diferencia, kDecimalesEuros));
        celda(kPersonalKm, porKmTexto(fila.personalKm, false));
        celda(kReferenciaKm, porKmTexto(fila.referenciaKm, false));
        celda(kEfectoKm, porKmTexto(fila.efectoKm, true));
        celda(kBarra, QString())->setData(Qt::UserRole, mayor > 0 ? efecto(fila) / mayor : 0.0);
        // The sentence names the rows whose effect shows at all, largest first.
        const int decimales = porKm ? kDecimalesKm : kDecimalesEuros;
        if (mayores.size() < 3 && Numero(std::fabs(efecto(fila)), decimales) != Numero(0, decimales)) {
            // No line breaks inside a figure and its unit.
            mayores.append(DeUtf8(fila.concepto) + u" ("_s + conSigno(efecto(fila), decimales) +
                           (porKm ? u"\u00a0€\u00a0/\u00a0km)"_s : u"\u00a0€ al año)"_s));
        }
    }
    for (const int columna : {kPersonalKm, kReferenciaKm, kEfectoKm}) {
        m_tabla->setColumnHidden(columna, !porKm);
    }
    if (mayores.isEmpty()) {
        m_frase->setText(u"Sus costes coinciden con los del Almadrel."_s);
    } else {
        const QString ultima = mayores.takeLast();
        m_frase->setText(u"Sus mayores diferencias con el Almadrel: "_s +
                         (mayores.isEmpty() ? ultima : mayores.join(u", "_s) + u" y "_s + ultima) + u"."_s);
    }
}

void VentanaAnalisis::MostrarKilometraje() {
    QChart* chart = m_vistaKm->chart();
    Vaciar(chart);
    m_equilibrio->clear();
    if (!m_analisis || m_analisis->kilometraje.empty()) {
        m_equilibrio->setText(m_fallo);
        return;
    }
    const quilmer::Analisis& analisis = *m_analisis;
    // The kinds of transport not paid by the kilometre see the annual cost, and no break-even.
    const bool porKm = analisis.conCostePorKm;
    m_tarifa->setEnabled(porKm);
    chart->setTitle(porKm ? u"Coste por kilómetro según los kilómetros anuales"_s
                          : u"Coste anual según los kilómetros anuales"_s);
    chart->setTitleFont(Negrita(chart->titleFont(), 11));

    auto* personal = new QLineSeries;
    personal->setName(u"Cálculo Personalizado"_s);
    personal->setPen(QPen(kColorPersonal, 2.5));
    auto* referencia = new QLineSeries;
    referencia->setName(u"Almadrel de Costes"_s);
    referencia->setPen(QPen(kColorReferencia, 2, Qt::DashLine));
    double maximo = 0;
    double actual = 0;
    for (const quilmer::PuntoKilometraje& punto : analisis.kilometraje) {
        const double yPersonal = porKm ? punto.personalKm : punto.personalAnual;
        const double yReferencia = porKm ? punto.referenciaKm : punto.referenciaAnual;
        personal->append(punto.km, yPersonal);
        referencia->append(punto.km, yReferencia);
        maximo = std::max({maximo, yPersonal, yReferencia});
        if (punto.km == analisis.kmActual) {
            actual = yPersonal;
        }
    }
    auto* marcaActual = new QScatterSeries;
    marcaActual->setName(u"Actual: "_s + Numero(analisis.kmActual, 0) + u" km"_s);
    marcaActual->setColor(kColorPersonal);
    marcaActual->setMarkerSize(11);
    marcaActual->append(analisis.kmActual, actual);
    QList<QAbstractSeries*> series{referencia, personal, marcaActual};

    const double kmMinimo = analisis.kilometraje.front().km;
    const double kmMaximo = analisis.kilometraje.back().km;
    const double tarifa = quilmer::LeerNumero(AUtf8(m_tarifa->text()), AUtf8(m_ventana.separador()));
    if (porKm && tarifa > 0) {
        const int decimales = quilmer::Redondear(tarifa, 2) == tarifa ? 2 : 3;
        const QString textoTarifa = Numero(tarifa, decimales);
        // The rate is paid per loaded km: per km driven it brings the rate times the loaded share.
        const double enCarga = m_ventana.calculo().ValoresS.Num(quilmer::Hoja::E, 3);
        const double ingresoKm = enCarga == 0 ? tarifa : tarifa * enCarga / 100;
        auto* ingreso = new QLineSeries;
        ingreso->setName(u"Ingreso con la tarifa"_s);
        ingreso->setPen(QPen(kColorTarifa, 2));
        ingreso->append(kmMinimo, ingresoKm);
        ingreso->append(kmMaximo, ingresoKm);
        series.append(ingreso);
        maximo = std::max(maximo, ingresoKm);
        const quilmer::Equilibrio equilibrio = quilmer::KmEquilibrio(m_ventana.calculo(), tarifa);
        if (equilibrio.fallo != quilmer::FalloAnalisis::Ninguno) {
            m_equilibrio->setText(DeUtf8(quilmer::MensajeAnalisis(equilibrio.fallo, m_ventana.formato())));
        } else if (equilibrio.km) {
            m_equilibrio->setText(u"Con "_s + textoTarifa + u" €/km en carga cubre costes a partir de "_s +
                                  Numero(*equilibrio.km, 0) + u" km al año"_s);
            auto* marca = new QScatterSeries;
            marca->setName(u"Cubre costes: "_s + Numero(*equilibrio.km, 0) + u" km"_s);
            marca->setColor(kColorTarifa);
            marca->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
            marca->setMarkerSize(12);
            marca->append(*equilibrio.km, equilibrio.costeKm);
            series.append(marca);
        } else {
            const double limite = quilmer::Descripcion(quilmer::Hoja::E, 2).maximo.value_or(0);
            m_equilibrio->setText(u"Con "_s + textoTarifa + u" €/km en carga no cubre costes ni con "_s +
                                  Numero(limite, 0) + u" km al año"_s);
        }
    } else if (!porKm) {
        m_equilibrio->setText(u"Este tipo de transporte no se abona por kilómetro: se muestra el coste anual."_s);
    }

    // Axes labelled in the user's own number format, which the chart's own labels do not follow.
    auto* ejeX = new QCategoryAxis;
    ejeX->setTitleText(u"Kilómetros al año"_s);
    ejeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double pasoX = Paso(0, kmMaximo);
    const double inicioX = std::floor(kmMinimo / pasoX) * pasoX;
    const double finX = std::ceil(kmMaximo / pasoX) * pasoX;
    ejeX->setRange(inicioX, finX);
    ejeX->setStartValue(inicioX);
    for (double x = inicioX; x <= finX + pasoX / 2; x += pasoX) {
        ejeX->append(Numero(x, 0), x);
    }
    auto* ejeY = new QCategoryAxis;
    ejeY->setTitleText(porKm ? u"Euros por kilómetro"_s : u"Euros al año"_s);
    ejeY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double pasoY = Paso(0, maximo);
    const double finY = std::ceil(maximo / pasoY) * pasoY;
    ejeY->setRange(0, finY);
    ejeY->setStartValue(0);
    for (double y = 0; y <= finY + pasoY / 2; y += pasoY) {
        ejeY->append(Numero(y, DecimalesPaso(pasoY)), y);
    }
    chart->addAxis(ejeX, Qt::AlignBottom);
    chart->addAxis(ejeY, Qt::AlignLeft);
    for (QAbstractSeries* serie : series) {
        chart->addSeries(serie);
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
    }
}

void VentanaAnalisis::MostrarSensibilidad() {
    QChart* chart = m_vistaSensibilidad->chart();
    Vaciar(chart);
    m_sinEfecto->clear();
    if (!m_analisis) {
        m_sinEfecto->setText(m_fallo);
        return;
    }
    const quilmer::Analisis& analisis = *m_analisis;
    chart->setTitle(u"Coste por kilómetro con cada dato un 10 % menor y un 10 % mayor (actual: "_s +
                    Numero(analisis.costeKmActual, kDecimalesKm) + u" €/km)"_s);
    chart->setTitleFont(Negrita(chart->titleFont(), 11));
    // Neutral colours: a lower figure may raise the cost (fewer kilometres) as well as lower it.
    auto* menos = new QBarSet(u"Dato un 10 % menor"_s);
    menos->setColor(kColorPersonal);
    auto* mas = new QBarSet(u"Dato un 10 % mayor"_s);
    mas->setColor(kColorTarifa);
    QStringList conceptos;
    QStringList sinEfecto;
    double mayor = 0;
    // The chart lists its categories from the bottom up: the largest spread goes last, on top.
    for (auto entrada = analisis.sensibilidad.rbegin(); entrada != analisis.sensibilidad.rend(); ++entrada) {
        const QString concepto = DeUtf8(entrada->concepto);
        const QString cifraMenos = Numero(entrada->menos, kDecimalesKm);
        const QString cifraMas = Numero(entrada->mas, kDecimalesKm);
        if (cifraMenos == cifraMas) {
            sinEfecto.prepend(concepto);
            continue;
        }
        conceptos.append(concepto + u"  ("_s + cifraMenos + u" / "_s + cifraMas + u")"_s);
        menos->append(entrada->menos - analisis.costeKmActual);
        mas->append(entrada->mas - analisis.costeKmActual);
        mayor = std::max({mayor, std::fabs(entrada->menos - analisis.costeKmActual),
                          std::fabs(entrada->mas - analisis.costeKmActual)});
    }
    if (!sinEfecto.isEmpty()) {
        m_sinEfecto->setText(u"Sin efecto apreciable en el coste por kilómetro: "_s + sinEfecto.join(u"; "_s));
    }
    if (conceptos.isEmpty()) {
        delete menos;
        delete mas;
        return;
    }
    auto* serie = new QHorizontalStackedBarSeries;
    serie->append(menos);
    serie->append(mas);
    serie->setBarWidth(0.7);
    chart->addSeries(serie);
    auto* ejeY = new QBarCategoryAxis;
    ejeY->setTruncateLabels(false);
    ejeY->append(conceptos);
    chart->addAxis(ejeY, Qt::AlignLeft);
    serie->attachAxis(ejeY);
    // Around the current cost: the labels say the cost per km, not the change.
    auto* ejeX = new QCategoryAxis;
    ejeX->setTitleText(u"Euros por kilómetro"_s);
    ejeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Round figures of cost, placed at their distance from the current cost.
    const double base = analisis.costeKmActual;
    const double paso = Paso(base - mayor, base + mayor);
    const double desde = std::floor((base - mayor) / paso) * paso;
    const double hasta = std::ceil((base + mayor) / paso) * paso;
    ejeX->setRange(desde - base, hasta - base);
    ejeX->setStartValue(desde - base);
    const int decimales = std::max(2, DecimalesPaso(paso));
    for (double x = desde; x <= hasta + paso / 2; x += paso) {
        ejeX->append(Numero(x, decimales), x - base);
    }
    chart->addAxis(ejeX, Qt::AlignBottom);
    serie->attachAxis(ejeX);
}

void VentanaAnalisis::Imprimir() {
    const std::unique_ptr<QPagedPaintDevice> destino = Impresion::Destino(this);
    if (destino != nullptr && !Impresion::Imprimir(paginas(), *destino)) {
        MostrarError(this, u"No se ha podido imprimir."_s);
    }
}

// PDF: the three pages, as printed; PNG: the page on display.
void VentanaAnalisis::Exportar() {
    QFileDialog dialogo(this, u"Exportar el análisis"_s);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    const QString filtroPdf = u"Documento PDF, las tres pestañas (*.pdf)"_s;
    const QString filtroPng = u"Imagen PNG, la pestaña a la vista (*.png)"_s;
    dialogo.setNameFilters({filtroPdf, filtroPng});
    dialogo.setDefaultSuffix(u"pdf"_s);
    connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo, filtroPng](const QString& filtro) {
        dialogo.setDefaultSuffix(filtro == filtroPng ? u"png"_s : u"pdf"_s);
    });
    dialogo.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialogo.selectFile(u"Análisis.pdf"_s);
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return;
    }
    const QString archivo = dialogo.selectedFiles().constFirst();
    bool hecho = false;
    if (archivo.endsWith(u".png"_s, Qt::CaseInsensitive)) {
        hecho = m_pestanas->currentWidget()->grab().save(archivo, "PNG");
    } else {
        QPdfWriter pdf(archivo);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        pdf.setTitle(u"Análisis"_s);
        pdf.setCreator(InformacionAplicacion::Titulo());
        hecho = Impresion::Imprimir(paginas(), pdf);
    }
    if (!hecho) {
        MostrarError(this, u"No se ha podido exportar."_s);
    }
}
