#include "ui/analysis/VentanaFlota.h"

#include "ui/analysis/DialogoGasoleo.h"
#include "ui/analysis/GraficoApartado.h"
#include "ui/dialogs/DialogoArchivo.h"
#include "ui/dialogs/DialogoComentarios.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/DialogoLibro.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/help/InformacionAplicacion.h"
#include "ui/printing/Maquetacion.h"
#include "ui/printing/Papel.h"
#include "ui/printing/PapelApartado.h"
#include "ui/widgets/Ajustes.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include "LibroCalculos.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kClaveCarpeta = u"flota/carpeta"_s;
constexpr int kEsperaProgreso = 500; // ms of reading before the progress shows
constexpr int kEsperaCambios = 300;  // ms to gather notices of a folder being written

// A cell that sorts by its figure, not its text; cells without one go last whichever the order.
class CeldaTabla : public QTableWidgetItem {
public:
    explicit CeldaTabla(const quilmer::CeldaFlota& celda) : QTableWidgetItem(DeUtf8(celda.texto)) {
        if (celda.valor) {
            setData(Qt::UserRole, *celda.valor);
        }
        setToolTip(DeUtf8(celda.aviso));
    }
    bool operator<(const QTableWidgetItem& otra) const override {
        const QVariant a = data(Qt::UserRole);
        const QVariant b = otra.data(Qt::UserRole);
        if (a.isValid() && b.isValid()) {
            return a.toDouble() < b.toDouble();
        }
        if (a.isValid() != b.isValid()) {
            const bool ascendente = tableWidget() == nullptr ||
                                    tableWidget()->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
            return a.isValid() == ascendente;
        }
        return QString::localeAwareCompare(text(), otra.text()) < 0;
    }
};

bool Numerica(int columna) {
    return !quilmer::kColumnasFlota[static_cast<std::size_t>(columna)].EsTexto();
}

void LlenarFila(QTableWidget& tabla, int fila, const std::vector<quilmer::CeldaFlota>& celdas) {
    for (int c = 0; c < static_cast<int>(celdas.size()); ++c) {
        auto* item = new CeldaTabla(celdas[static_cast<std::size_t>(c)]);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (Numerica(c)) {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        tabla.setItem(fila, c, item);
    }
}

} // namespace

VentanaFlota::VentanaFlota(CalculoEnUso enUso, const QString& separador, QWidget* parent)
    : QWidget(parent, Qt::Window), m_enUso(std::move(enUso)), m_separador(separador) {
    setObjectName(u"frmFlota"_s);
    setWindowTitle(u"Flota"_s);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* carpeta = new QLabel(u"Carpeta:"_s, this);
    m_rotuloCarpeta = new QLabel(this);
    m_rotuloCarpeta->setObjectName(u"lblCarpeta"_s);
    m_rotuloCarpeta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* cambiar = new QPushButton(u"Cambiar de &carpeta ..."_s, this);
    cambiar->setObjectName(u"cmbCarpeta"_s);
    connect(cambiar, &QPushButton::clicked, this, &VentanaFlota::ElegirCarpeta);

    // The rate box as the analysis window's: four whole digits and three decimals, the user's decimal character.
    auto* rotuloTarifa = new QLabel(u"&Tarifa (euros por kilómetro en carga):"_s, this);
    m_tarifa = new QLineEdit(this);
    m_tarifa->setObjectName(u"TextTarifa"_s);
    m_tarifa->setMaxLength(8);
    m_tarifa->setFixedWidth(m_tarifa->fontMetrics().horizontalAdvance(u"0000,000"_s) + 16);
    m_tarifa->setAlignment(Qt::AlignRight);
    m_tarifa->setValidator(new QRegularExpressionValidator(
        QRegularExpression(u"\\d{0,4}("_s + QRegularExpression::escape(separador) + u"\\d{0,3})?"_s), m_tarifa));
    rotuloTarifa->setBuddy(m_tarifa);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(carpeta);
    arriba->addWidget(m_rotuloCarpeta, 1);
    arriba->addWidget(cambiar);
    arriba->addSpacing(24);
    arriba->addWidget(rotuloTarifa);
    arriba->addWidget(m_tarifa);

    m_tabla = new QTableWidget(0, quilmer::kNumColumnasFlota, this);
    m_tabla->setObjectName(u"tblFlota"_s);
    m_tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->verticalHeader()->hide();
    m_tabla->setSortingEnabled(true);
    m_tabla->horizontalHeader()->setSortIndicatorShown(true);
    m_tabla->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    m_tabla->setWordWrap(false);
    m_tabla->verticalHeader()->setDefaultSectionSize(m_tabla->fontMetrics().height() + 8);
    connect(m_tabla, &QTableWidget::itemActivated, this, [this](QTableWidgetItem* item) {
        const QTableWidgetItem* archivo = m_tabla->item(item->row(), 0);
        if (archivo != nullptr) {
            emit AbrirCalculo(archivo->toolTip());
        }
    });

    // The totals under the table, in the same columns; they do not sort with the rows.
    m_total = new QTableWidget(1, quilmer::kNumColumnasFlota, this);
    m_total->setObjectName(u"tblTotalFlota"_s);
    m_total->horizontalHeader()->hide();
    m_total->verticalHeader()->hide();
    m_total->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_total->setFocusPolicy(Qt::NoFocus);
    m_total->setWordWrap(false);
    m_total->setSelectionMode(QAbstractItemView::NoSelection);
    m_total->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_total->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_total->verticalHeader()->setDefaultSectionSize(m_tabla->verticalHeader()->defaultSectionSize());
    m_total->setFixedHeight(m_total->verticalHeader()->defaultSectionSize() + 2 * m_total->frameWidth());
    connect(m_tabla->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int columna, int, int ancho) { m_total->setColumnWidth(columna, ancho); });
    connect(m_tabla->horizontalScrollBar(), &QScrollBar::valueChanged, m_total->horizontalScrollBar(),
            &QScrollBar::setValue);

    m_nota = new QLabel(this);
    m_nota->setObjectName(u"lblNotaFlota"_s);
    m_nota->setWordWrap(true);

    m_grafico = new GraficoApartado(u"graficoFlota"_s, this);
    m_grafico->setMinimumHeight(300);

    auto* tablas = new QWidget(this);
    auto* columnaTablas = new QVBoxLayout(tablas);
    columnaTablas->setContentsMargins(0, 0, 0, 0);
    columnaTablas->setSpacing(0);
    columnaTablas->addWidget(m_tabla, 1);
    columnaTablas->addWidget(m_total);
    columnaTablas->addSpacing(4);
    columnaTablas->addWidget(m_nota);
    auto* division = new QSplitter(Qt::Vertical, this);
    division->addWidget(tablas);
    division->addWidget(m_grafico);
    division->setStretchFactor(0, 3);
    division->setStretchFactor(1, 2);
    division->setChildrenCollapsible(false);

    m_progreso = new QProgressBar(this);
    m_progreso->setObjectName(u"prgFlota"_s);
    m_progreso->setFormat(u"Leyendo %v de %m cálculos"_s);
    m_progreso->hide();
    auto* gasoleo = new QPushButton(u"Cambiar el precio del &gasóleo ..."_s, this);
    gasoleo->setObjectName(u"cmbGasoleo"_s);
    connect(gasoleo, &QPushButton::clicked, this, &VentanaFlota::CambiarGasoleo);
    auto* exportar = new QPushButton(u"&Exportar a hoja de cálculo ..."_s, this);
    exportar->setObjectName(u"cmbExportar"_s);
    connect(exportar, &QPushButton::clicked, this, &VentanaFlota::Exportar);
    auto* imprimir = new QPushButton(u"&Imprimir"_s, this);
    imprimir->setObjectName(u"cmbImprimir"_s);
    connect(imprimir, &QPushButton::clicked, this, &VentanaFlota::Imprimir);
    auto* cerrar = new QPushButton(u"Cerrar"_s, this);
    cerrar->setObjectName(u"cmbCerrar"_s);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(m_progreso, 1);
    abajo->addStretch();
    abajo->addWidget(gasoleo);
    abajo->addWidget(exportar);
    abajo->addWidget(imprimir);
    abajo->addWidget(cerrar);

    auto* columna = new QVBoxLayout(this);
    columna->addLayout(arriba);
    columna->addWidget(division, 1);
    columna->addLayout(abajo);

    m_reloj = new QTimer(this);
    m_reloj->setInterval(100);
    connect(m_reloj, &QTimer::timeout, this, [this] {
        if (m_hilo == nullptr) {
            return;
        }
        m_progreso->setMaximum(std::max(1, m_cuantos->load()));
        m_progreso->setValue(m_leidos->load());
        m_progreso->show();
    });
    m_espera = new QTimer(this);
    m_espera->setSingleShot(true);
    m_espera->setInterval(kEsperaCambios);
    connect(m_espera, &QTimer::timeout, this, &VentanaFlota::Leer);
    connect(m_tarifa, &QLineEdit::textChanged, m_espera, qOverload<>(&QTimer::start));
    m_vigilante = new QFileSystemWatcher(this);
    connect(m_vigilante, &QFileSystemWatcher::directoryChanged, m_espera, qOverload<>(&QTimer::start));
    connect(m_vigilante, &QFileSystemWatcher::fileChanged, m_espera, qOverload<>(&QTimer::start));

    m_carpeta = Ajustes::Leer(kClaveCarpeta, DialogoArchivo::DirectorioCalculos()).toString();
    resize(1180, 720);
}

VentanaFlota::~VentanaFlota() {
    if (m_hilo != nullptr) {
        m_cancelar->store(true);
        m_hilo->wait();
    }
}

void VentanaFlota::Mostrar() {
    if (m_filas.empty() && m_hilo == nullptr) {
        CambiarCarpeta(m_carpeta);
    }
    show();
    raise();
    activateWindow();
}

void VentanaFlota::CambiarCarpeta(const QString& carpeta) {
    m_carpeta = QDir::cleanPath(carpeta);
    Ajustes::Guardar(kClaveCarpeta, m_carpeta);
    m_rotuloCarpeta->setText(QDir::toNativeSeparators(m_carpeta));
    Vigilar();
    Leer();
}

std::optional<double> VentanaFlota::tarifa() const {
    const double tarifa = quilmer::LeerNumero(AUtf8(m_tarifa->text()), AUtf8(m_separador));
    return tarifa > 0 ? std::optional<double>(tarifa) : std::nullopt;
}

// The folder and each listed file: an atomic save shows as a change of the folder.
void VentanaFlota::Vigilar() {
    if (!m_vigilante->directories().isEmpty()) {
        m_vigilante->removePaths(m_vigilante->directories());
    }
    if (!m_vigilante->files().isEmpty()) {
        m_vigilante->removePaths(m_vigilante->files());
    }
    if (QFileInfo(m_carpeta).isDir()) {
        m_vigilante->addPath(m_carpeta);
    }
    for (const quilmer::FilaFlota& fila : m_filas) {
        m_vigilante->addPath(DeUtf8(fila.archivo));
    }
}

void VentanaFlota::Leer() {
    if (m_hilo != nullptr) {
        // One reading at a time: this one ends soon, and the folder is read again then.
        m_releer = true;
        m_cancelar->store(true);
        return;
    }
    m_releer = false;
    m_cancelar = std::make_shared<std::atomic<bool>>(false);
    m_leidos = std::make_shared<std::atomic<int>>(0);
    m_cuantos = std::make_shared<std::atomic<int>>(0);
    const std::filesystem::path carpeta = RutaNativa(m_carpeta);
    const std::optional<double> tarifaFlota = tarifa();
    auto cancelar = m_cancelar;
    auto leidos = m_leidos;
    auto cuantos = m_cuantos;
    m_hilo = QThread::create([this, carpeta, tarifaFlota, cancelar, leidos, cuantos] {
        const std::vector<std::filesystem::path> rutas = quilmer::ArchivosDeFlota(carpeta);
        cuantos->store(static_cast<int>(rutas.size()));
        std::vector<quilmer::FilaFlota> filas;
        filas.reserve(rutas.size());
        for (const std::filesystem::path& ruta : rutas) {
            if (cancelar->load()) {
                return;
            }
            filas.push_back(quilmer::LeerFilaFlota(ruta, tarifaFlota));
            leidos->fetch_add(1);
        }
        // The window outlives the thread: its destructor waits for it.
        QMetaObject::invokeMethod(
            this, [this, filas = std::move(filas)]() mutable { Recibir(std::move(filas)); }, Qt::QueuedConnection);
    });
    connect(m_hilo, &QThread::finished, this, [this] {
        m_hilo->deleteLater();
        m_hilo = nullptr;
        m_reloj->stop();
        m_progreso->hide();
        if (m_releer) {
            Leer();
        }
    });
    QTimer::singleShot(kEsperaProgreso, m_reloj, [this, cancelar] {
        if (m_hilo != nullptr && cancelar == m_cancelar) {
            m_reloj->start();
        }
    });
    m_hilo->start();
}

void VentanaFlota::Recibir(std::vector<quilmer::FilaFlota> filas) {
    if (m_releer) {
        return; // outdated already: the next reading follows
    }
    m_filas = std::move(filas);
    m_presentacion = quilmer::PresentarFlota(m_filas, FormatoLocal());
    Mostrar(m_presentacion);
    Vigilar();
    emit Leida();
}

void VentanaFlota::Mostrar(const quilmer::PresentacionFlota& presentacion) {
    // The order the user chose stays across readings.
    const QHeaderView* cabecera = m_tabla->horizontalHeader();
    const int columnaOrden = cabecera->sortIndicatorSection();
    const Qt::SortOrder orden = cabecera->sortIndicatorOrder();
    m_tabla->setSortingEnabled(false);
    m_tabla->clearContents();
    QStringList titulos;
    for (const quilmer::ColumnaTabla& columna : presentacion.apartado.tabla->columnas) {
        titulos.append(DeUtf8(columna.titulo));
    }
    m_tabla->setHorizontalHeaderLabels(titulos);
    m_tabla->setRowCount(static_cast<int>(presentacion.filas.size()));
    for (int f = 0; f < static_cast<int>(presentacion.filas.size()); ++f) {
        LlenarFila(*m_tabla, f, presentacion.filas[static_cast<std::size_t>(f)]);
    }
    m_tabla->setSortingEnabled(true);
    m_tabla->sortByColumn(columnaOrden, orden);
    m_total->clearContents();
    LlenarFila(*m_total, 0, presentacion.total);
    QFont negrita = m_total->font();
    negrita.setBold(true);
    for (int c = 0; c < m_total->columnCount(); ++c) {
        m_total->item(0, c)->setFont(negrita);
    }
    m_tabla->resizeColumnsToContents();
    for (int c = 0; c < m_tabla->columnCount(); ++c) {
        m_tabla->setColumnWidth(
            c, std::clamp(std::max(m_tabla->columnWidth(c),
                                   QFontMetrics(negrita).horizontalAdvance(m_total->item(0, c)->text()) + 16),
                          60, 320));
    }
    const std::vector<quilmer::Frase>& notas = presentacion.apartado.notas;
    m_nota->setText(notas.empty() ? QString() : DeUtf8(notas.front().texto));
    m_nota->setVisible(!notas.empty());
    m_grafico->Mostrar(*presentacion.apartado.barras);
}

void VentanaFlota::ElegirCarpeta() {
    QFileDialog dialogo(this, u"Carpeta de la flota"_s);
    dialogo.setObjectName(u"dlgCarpetaFlota"_s);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    dialogo.setDirectory(m_carpeta);
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return;
    }
    CambiarCarpeta(dialogo.selectedFiles().constFirst());
}

void VentanaFlota::Imprimir() {
    Papel::Destino destino(this, Papel::Salida::Hojas, {}, u"Flota"_s, u"Flota"_s, QPageLayout::Portrait,
                           {10, 10, 10, 10});
    if (!destino.elegido()) {
        return;
    }
    const bool impreso = destino.dispositivo() != nullptr && ImprimirEn(*destino.dispositivo());
    if (const QString fallo = destino.Terminar(impreso); !fallo.isEmpty()) {
        MostrarError(this, fallo);
    }
}

// The workbook of the batch command, for the files listed.
void VentanaFlota::Exportar() {
    const QString ruta = PedirLibroXlsx(this, QDir(m_carpeta).filePath(u"Flota.xlsx"_s));
    if (ruta.isEmpty()) {
        return;
    }
    quilmer::LibroCalculos libro(RutaNativa(ruta));
    for (const quilmer::FilaFlota& fila : m_filas) {
        quilmer::Calculo calculo;
        if (const std::string error = quilmer::AbrirArchivoFlota(fila.archivo, calculo); error.empty()) {
            libro.Anadir(fila.archivo, calculo);
        } else {
            libro.AnadirError(fila.archivo, error);
        }
    }
    if (const std::string fallo = libro.Cerrar(); !fallo.empty()) {
        MostrarError(this, DeUtf8(fallo));
        return;
    }
    MostrarComentario(this, u"Exportar"_s, u"La hoja de cálculo se ha grabado."_s);
}

void VentanaFlota::CambiarGasoleo() {
    DialogoGasoleo dialogo(m_filas, m_enUso, m_separador, this);
    if (Dialogos::Actual().Ejecutar(dialogo) == QDialog::Accepted) {
        Leer();
        MostrarComentario(this, u"Cambiar el precio del gasóleo"_s, dialogo.resumen());
    }
}

// The fleet on paper, A4 landscape: the folder and the date, the table with its totals (its heading
// repeated on every sheet it runs onto), the note and the chart, as the window shows them.
bool VentanaFlota::ImprimirEn(QPagedPaintDevice& dispositivo) {
    dispositivo.setPageSize(QPageSize(QPageSize::A4));
    dispositivo.setPageOrientation(QPageLayout::Landscape);
    dispositivo.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    const QString carpeta = QDir::toNativeSeparators(m_carpeta);
    quilmer::Apartado apartado = m_presentacion.apartado;
    apartado.frases.insert(apartado.frases.begin(),
                           {AUtf8(u"Carpeta: "_s + carpeta + u" · "_s + TextoFecha(quilmer::AhoraLocal()))});
    const QString pie = InformacionAplicacion::Titulo() + u" · Flota · "_s + carpeta;
    return Maquetacion::Escribir(dispositivo, pie, [&](Maquetacion& maquetacion, const auto&) {
        PapelApartado::Componer(maquetacion, apartado, DeUtf8(apartado.titulo));
    });
}
