#include "ui/dialogs/DialogoGuardar.h"

#include "model/Archivo.h"
#include "model/Mensajes.h"
#include "ui/widgets/Formato.h"
#include "ui/widgets/Ubicaciones.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

DialogoGuardar::DialogoGuardar(QWidget* padre, const QString& titulo) : QFileDialog(padre, titulo) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    m_motivo = new QLabel(this);
    m_motivo->setObjectName(u"lblMotivo"_s);
    m_motivo->setWordWrap(true);
    QPalette paleta = m_motivo->palette();
    paleta.setColor(QPalette::WindowText, QColor(180, 0, 0));
    m_motivo->setPalette(paleta);
    // Under the name box and the type list, as wide as they are.
    if (auto* rejilla = qobject_cast<QGridLayout*>(layout()); rejilla != nullptr) {
        rejilla->addWidget(m_motivo, rejilla->rowCount(), 1, 1, 1);
    }
    if (auto* botones = findChild<QDialogButtonBox*>(u"buttonBox"_s); botones != nullptr) {
        m_guardar = botones->button(QDialogButtonBox::Save);
    }
    // The toolkit turns the button on by rules of its own (it counts a name's characters where the system
    // counts bytes); a name that cannot be saved keeps it off.
    if (m_guardar != nullptr) {
        m_guardar->installEventFilter(this);
    }
    if (auto* nombre = findChild<QLineEdit*>(u"fileNameEdit"_s); nombre != nullptr) {
        connect(nombre, &QLineEdit::textChanged, this, &DialogoGuardar::Comprobar);
    }
    connect(this, &QFileDialog::directoryEntered, this, &DialogoGuardar::Comprobar);
    connect(this, &QFileDialog::filterSelected, this, &DialogoGuardar::Comprobar, Qt::QueuedConnection);
}

QString DialogoGuardar::motivo() const {
    const QStringList elegidos = selectedFiles();
    const auto* nombre = findChild<QLineEdit*>(u"fileNameEdit"_s);
    if (elegidos.isEmpty() || (nombre != nullptr && nombre->text().isEmpty())) {
        return DeUtf8(quilmer::MensajeArchivo(quilmer::ErrorArchivo::SinNombre));
    }
    const QString& archivo = elegidos.constFirst();
    if (QFileInfo(archivo).isDir()) {
        return {};
    }
    return DeUtf8(quilmer::MensajeArchivo(quilmer::ComprobarDestino(RutaNativa(archivo))));
}

void DialogoGuardar::Comprobar() {
    const QString texto = motivo();
    m_motivo->setText(texto);
    // The toolkit's own reasons (an empty name, a name too long) are among these.
    if (m_guardar != nullptr) {
        m_guardar->setEnabled(texto.isEmpty());
    }
}

void DialogoGuardar::showEvent(QShowEvent* evento) {
    QFileDialog::showEvent(evento);
    Comprobar();
}

bool DialogoGuardar::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_guardar && evento->type() == QEvent::EnabledChange && m_guardar->isEnabled() &&
        !m_motivo->text().isEmpty()) {
        m_guardar->setEnabled(false);
    }
    return QFileDialog::eventFilter(objeto, evento);
}

void DialogoGuardar::accept() {
    // Enter in the name box reaches here whatever the button shows.
    Comprobar();
    if (m_motivo->text().isEmpty()) {
        QFileDialog::accept();
    }
}
