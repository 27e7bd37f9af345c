#include "ui/dialogs/DialogoArchivo.h"

#include "model/Archivo.h"
#include "model/Mensajes.h"
#include "ui/dialogs/DialogoError.h"
#include "ui/dialogs/Dialogos.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/Ubicaciones.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTreeWidget>

namespace {

const QString kExtension = QStringLiteral(".qlm");
const QString kYaExiste = QStringLiteral("Este fichero ya existe.");
constexpr int kRolRuta = Qt::UserRole;
constexpr int kRolLeido = Qt::UserRole + 1;

QTreeWidgetItem* NuevoDirectorio(const QString& texto, const QString& ruta) {
    auto* item = new QTreeWidgetItem(QStringList{texto});
    item->setData(0, kRolRuta, ruta);
    item->setToolTip(0, QDir::toNativeSeparators(ruta));
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

QLabel* Rotulo(QWidget* padre, const QString& texto, int izquierda, int arriba) {
    auto* rotulo = new QLabel(texto, padre);
    rotulo->adjustSize();
    rotulo->move(Px(izquierda), Px(arriba));
    return rotulo;
}

// Disabled boxes take the colour of a button face, so that they read as not for typing.
void ColorBoton(QWidget* w) {
    QPalette paleta = w->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paleta.setColor(grupo, QPalette::Base, paleta.color(grupo, QPalette::Button));
        paleta.setColor(grupo, QPalette::Window, paleta.color(grupo, QPalette::Button));
    }
    w->setPalette(paleta);
    w->setAutoFillBackground(true);
}

} // namespace

DialogoArchivo::DialogoArchivo(Modo modo, QWidget& propietario, Accion accion, const QString& directorioInicial,
                               QList<Unidad> unidades)
    : QDialog(&propietario, kDialogoFijo), m_modo(modo), m_propietario(propietario), m_accion(std::move(accion)),
      m_unidades(std::move(unidades)) {
    setObjectName(QStringLiteral("frmArchivo"));
    setWindowTitle(QStringLiteral("Archivo"));
    setFixedSize(Px(6615), Px(5265));

    Rotulo(this, QStringLiteral("Unidad"), 180, 660)->setObjectName(QStringLiteral("Label1"));
    m_unidad = new QComboBox(this);
    m_unidad->setObjectName(QStringLiteral("Drive1"));
    m_unidad->setGeometry(Px(180, 960, 2775, 315));
    for (const Unidad& unidad : std::as_const(m_unidades)) {
        const bool conNombre = !unidad.nombre.isEmpty() && unidad.nombre != unidad.raiz;
        m_unidad->addItem(conNombre ? QStringLiteral("%1 [%2]").arg(unidad.raiz, unidad.nombre) : unidad.raiz);
    }

    Rotulo(this, QStringLiteral("Directorio"), 180, 1560)->setObjectName(QStringLiteral("Label2"));
    m_directorios = new QTreeWidget(this);
    m_directorios->setObjectName(QStringLiteral("Dir1"));
    m_directorios->setHeaderHidden(true);
    // Names are never shortened: in a deep directory the list scrolls sideways, and shows the current
    // directory's name whole; the full path is each one's tooltip.
    m_directorios->setIndentation(m_directorios->fontMetrics().averageCharWidth() * 2);
    m_directorios->setTextElideMode(Qt::ElideNone);
    m_directorios->header()->setStretchLastSection(false);
    m_directorios->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_directorios->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_directorios->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_directorios->setGeometry(Px(180, 1860, 2775, 2340));

    Rotulo(this, QStringLiteral("Archivo"), 3180, 1560)->setObjectName(QStringLiteral("Label3"));
    m_archivos = new QListWidget(this);
    m_archivos->setObjectName(QStringLiteral("File1"));
    m_archivos->setGeometry(Px(3180, 1860, 3255, 2430));

    Rotulo(this, QStringLiteral("Nombre del archivo"), 180, 4680)->setObjectName(QStringLiteral("Label4"));
    m_nombre = new QLineEdit(this);
    m_nombre->setObjectName(QStringLiteral("TextArchivo"));
    m_nombre->setGeometry(Px(2040, 4620, 3795, 315));
    m_extension = new QLabel(kExtension, this);
    m_extension->setObjectName(QStringLiteral("lblArchivo"));
    m_extension->setFrameShape(QFrame::Box);
    m_extension->setAlignment(Qt::AlignCenter);
    m_extension->setGeometry(Px(5820, 4620, 615, 315));

    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmbAceptar"));
    aceptar->setGeometry(Px(5280, 240, 1155, 435));
    aceptar->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmbCancelar"));
    cancelar->setGeometry(Px(5280, 900, 1155, 435));

    if (m_modo == Modo::Abrir) {
        setWindowTitle(QStringLiteral("Abrir archivo"));
        m_nombre->setEnabled(false);
        ColorBoton(m_nombre);
        ColorBoton(m_extension);
        m_extension->clear();
    } else {
        setWindowTitle(QStringLiteral("Guardar archivo"));
        m_archivos->setEnabled(false);
        ColorBoton(m_archivos);
        // Under the name, as it is typed: why it cannot be saved, in the words Aceptar would use.
        setFixedSize(Px(6615), Px(5715));
        m_motivo = new QLabel(this);
        m_motivo->setObjectName(QStringLiteral("lblMotivo"));
        m_motivo->setWordWrap(true);
        m_motivo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_motivo->setGeometry(Px(180, 5010, 6255, 540));
        QPalette paleta = m_motivo->palette();
        paleta.setColor(QPalette::WindowText, QColor(180, 0, 0));
        m_motivo->setPalette(paleta);
        connect(m_nombre, &QLineEdit::textChanged, this, [this] { m_motivo->setText(Motivo()); });
        // The user types the name at once.
        m_nombre->setFocus(Qt::OtherFocusReason);
    }

    connect(m_unidad, &QComboBox::currentIndexChanged, this, &DialogoArchivo::CambiarUnidad);
    connect(m_directorios, &QTreeWidget::itemExpanded, this, &DialogoArchivo::Expandir);
    connect(m_directorios, &QTreeWidget::currentItemChanged, this, &DialogoArchivo::ActualizarArchivos);
    // A double click opens a directory: the tree is shown again from it.
    connect(m_directorios, &QTreeWidget::itemActivated, this, [this](const QTreeWidgetItem* item) {
        const QString ruta = item->data(0, kRolRuta).toString();
        QMetaObject::invokeMethod(
            this, [this, ruta] { CambiarDirectorio(ruta); }, Qt::QueuedConnection);
    });
    // The file that becomes current, by a click or by the keyboard (arrows, Home, End, its first
    // letter), names the file; a click on the current one names it again.
    const auto copiarNombre = [this](const QListWidgetItem* item) {
        if (item != nullptr) {
            m_nombre->setText(item->text());
        }
    };
    connect(m_archivos, &QListWidget::currentItemChanged, this, copiarNombre);
    connect(m_archivos, &QListWidget::itemClicked, this, copiarNombre);
    connect(aceptar, &QPushButton::clicked, this, &DialogoArchivo::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    if (!CambiarDirectorio(directorioInicial)) {
        CambiarDirectorio(QCoreApplication::applicationDirPath());
    }
}

QList<DialogoArchivo::Unidad> DialogoArchivo::UnidadesDelSistema() {
    QList<Unidad> unidades;
    for (const QStorageInfo& volumen : QStorageInfo::mountedVolumes()) {
        // Files mounted over files (as containers do with /etc/hosts) hold no directories to list.
        if (!volumen.isValid() || !QFileInfo(volumen.rootPath()).isDir()) {
            continue;
        }
        Unidad unidad{volumen.rootPath(), volumen.displayName(), volumen.isReady()};
        if (volumen.isRoot()) {
            unidades.prepend(unidad);
        } else {
            unidades.append(unidad);
        }
    }
    if (unidades.isEmpty() || unidades.front().raiz != QDir::rootPath()) {
        unidades.prepend({QDir::rootPath(), QString(), true});
    }
    return unidades;
}

QString DialogoArchivo::DirectorioCalculos() {
    const QString nombre = QStringLiteral("Cálculos");
    const QString programa = QCoreApplication::applicationDirPath();
    const QFileInfo junto(QDir(programa).filePath(nombre));
    if (junto.isDir() && junto.isWritable()) {
        return junto.absoluteFilePath();
    }
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty()) {
        const QString propio = QDir(documentos).filePath(nombre);
        if (QDir().mkpath(propio)) {
            return propio;
        }
    }
    return programa;
}

QString DialogoArchivo::directorio() const {
    const QTreeWidgetItem* actual = m_directorios->currentItem();
    return actual != nullptr ? actual->data(0, kRolRuta).toString() : QString();
}

int DialogoArchivo::UnidadDe(const QString& ruta) const {
    int mejor = 0;
    qsizetype largo = -1;
    for (int i = 0; i < m_unidades.size(); ++i) {
        const QString raiz = QDir(m_unidades[i].raiz).absolutePath();
        const bool contiene = ruta == raiz || ruta.startsWith(raiz.endsWith(u'/') ? raiz : raiz + u'/');
        if (contiene && raiz.size() > largo) {
            mejor = i;
            largo = raiz.size();
        }
    }
    return mejor;
}

bool DialogoArchivo::CambiarDirectorio(const QString& ruta) {
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.isDir() || m_unidades.isEmpty()) {
        return false;
    }
    const QString destino = info.canonicalFilePath();
    const int unidad = UnidadDe(destino);
    {
        const QSignalBlocker bloqueo(m_unidad);
        m_unidad->setCurrentIndex(unidad);
    }

    // The tree shows the drive's root, each directory on the way down (not their neighbours, which
    // would push the current one out of sight) and the directory's own subdirectories.
    const QSignalBlocker bloqueo(m_directorios);
    m_directorios->clear();
    const QString raiz = QDir(m_unidades[unidad].raiz).absolutePath();
    QTreeWidgetItem* item = NuevoDirectorio(QDir::toNativeSeparators(raiz), raiz);
    m_directorios->addTopLevelItem(item);
    const QStringList partes = QDir(raiz).relativeFilePath(destino).split(u'/', Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        if (parte == QStringLiteral(".")) {
            continue;
        }
        // Marked as read: expanding it again lists the way down only; a double click opens it whole.
        item->setData(0, kRolLeido, true);
        QTreeWidgetItem* siguiente = NuevoDirectorio(parte, QDir(item->data(0, kRolRuta).toString()).filePath(parte));
        item->addChild(siguiente);
        item->setExpanded(true);
        item = siguiente;
    }
    Expandir(item);
    item->setExpanded(true);
    m_directorios->setCurrentItem(item);
    MostrarDirectorioActual();
    ActualizarArchivos();
    return true;
}

void DialogoArchivo::MostrarDirectorioActual() {
    QTreeWidgetItem* actual = m_directorios->currentItem();
    if (actual == nullptr) {
        return;
    }
    m_directorios->resizeColumnToContents(0);
    m_directorios->scrollToItem(actual);
    // The name starts where its level's indentation ends: its end in view, with as much of the levels
    // above as fits; a name wider than the list from its start.
    int nivel = 0;
    for (const QTreeWidgetItem* padre = actual->parent(); padre != nullptr; padre = padre->parent()) {
        ++nivel;
    }
    const int inicio = (nivel + (m_directorios->rootIsDecorated() ? 1 : 0)) * m_directorios->indentation();
    const int margen = m_directorios->fontMetrics().averageCharWidth() * 2;
    const int fin = inicio + m_directorios->fontMetrics().horizontalAdvance(actual->text(0)) + margen;
    const int desplazamiento = std::min(inicio, std::max(0, fin - m_directorios->viewport()->width()));
    m_directorios->horizontalScrollBar()->setValue(desplazamiento);
}

void DialogoArchivo::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The list knows its scrolling range once it is laid out.
    MostrarDirectorioActual();
}

void DialogoArchivo::keyPressEvent(QKeyEvent* evento) {
    // Enter in the directory list opens the highlighted directory (its activation does that), and in
    // the drive list it has chosen the drive already: neither opens or saves a file. Only Enter in the
    // name box, the file list or on "Aceptar" does.
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && (m_directorios->hasFocus() || m_unidad->hasFocus())) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void DialogoArchivo::Expandir(QTreeWidgetItem* item) {
    if (item->data(0, kRolLeido).toBool()) {
        return;
    }
    item->setData(0, kRolLeido, true);
    const QDir directorio(item->data(0, kRolRuta).toString());
    const QStringList hijos =
        directorio.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& hijo : hijos) {
        item->addChild(NuevoDirectorio(hijo, directorio.filePath(hijo)));
    }
    if (hijos.isEmpty()) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
}

void DialogoArchivo::ActualizarArchivos() {
    m_archivos->clear();
    const QDir carpeta(directorio());
    const QFileInfoList entradas = carpeta.entryInfoList({QLatin1Char('*') + kExtension}, QDir::Files,
                                                         QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& entrada : entradas) {
        // Regular files only (a link to one counts): a named pipe or a link to a device would be offered
        // as a calculation that cannot be read.
        if (entrada.isFile()) {
            m_archivos->addItem(entrada.fileName());
        }
    }
    if (m_motivo != nullptr) {
        m_motivo->setText(Motivo());
    }
}

void DialogoArchivo::CambiarUnidad(int indice) {
    if (indice < 0 || indice >= m_unidades.size()) {
        return;
    }
    const Unidad& unidad = m_unidades[indice];
    if (!unidad.preparada || !QFileInfo(unidad.raiz).isDir()) {
        {
            const QSignalBlocker bloqueo(m_unidad);
            m_unidad->setCurrentIndex(UnidadDe(directorio()));
        }
        MostrarError(&m_propietario, QStringLiteral("No hay disquete en la unidad."));
        return;
    }
    // Volumes here keep no current directory of their own: a new drive opens at its root.
    CambiarDirectorio(unidad.raiz);
}

void DialogoArchivo::Aceptar() {
    if (m_nombre->text().isEmpty()) {
        MostrarError(&m_propietario, QStringLiteral("No se ha seleccionado un fichero."));
        return;
    }
    const QString ruta = QDir(directorio()).filePath(m_nombre->text());
    if (m_modo == Modo::Abrir) {
        Ejecutar(ruta);
    } else {
        Grabar(ruta);
    }
}

QString DialogoArchivo::Motivo() const {
    if (m_nombre->text().isEmpty()) {
        return {};
    }
    const QString ruta = QDir(directorio()).filePath(m_nombre->text()) + kExtension;
    const QString nombre = (m_nombre->text() + kExtension).toLower();
    bool existe = QFileInfo::exists(ruta); // also a file the list does not show
    for (int i = 0; i < m_archivos->count() && !existe; ++i) {
        existe = m_archivos->item(i)->text().toLower() == nombre;
    }
    if (existe) {
        return kYaExiste;
    }
    return DeUtf8(quilmer::MensajeArchivo(quilmer::ComprobarDestino(RutaNativa(ruta))));
}

void DialogoArchivo::Grabar(QString ruta) {
    if (Motivo() == kYaExiste) {
        MostrarError(&m_propietario, kYaExiste);
        return;
    }
    Ejecutar(ruta + kExtension);
}

void DialogoArchivo::Ejecutar(const QString& ruta) {
    if (const QString mensaje = m_accion(ruta); !mensaje.isEmpty()) {
        MostrarError(&m_propietario, mensaje);
        return;
    }
    accept();
}
