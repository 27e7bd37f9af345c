#include "ui/analysis/TareaFondo.h"

#include "ui/widgets/Formato.h"

#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Often enough that rows seem to flow in, seldom enough that taking them costs the window little.
constexpr int kIntervaloProgreso = 60; // ms
// The work yields to the window: on a busy machine the interface thread gets the processor first.
constexpr int kCortesia = 5; // steps of niceness

} // namespace

TareaFondo::TareaFondo(QObject* padre) : QObject(padre), m_reloj(new QTimer(this)) {
    m_reloj->setInterval(kIntervaloProgreso);
    connect(m_reloj, &QTimer::timeout, this, &TareaFondo::Progreso);
}

TareaFondo::~TareaFondo() {
    Cancelar();
    for (const QPointer<QThread>& hilo : m_hilos) {
        if (hilo != nullptr) {
            hilo->wait();
        }
    }
}

void TareaFondo::Empezar(std::function<void(Avance&)> trabajo) {
    Cancelar();
    auto estado = std::make_shared<Estado>();
    m_estado = estado;
    QThread* hilo = QThread::create([estado, trabajo = std::move(trabajo)] {
        // On Linux the niceness of a thread is its own.
        const auto yo = static_cast<id_t>(gettid());
        (void)setpriority(PRIO_PROCESS, yo, getpriority(PRIO_PROCESS, yo) + kCortesia);
        Avance avance(estado);
        trabajo(avance);
    });
    // The thread outlives a cancelled task: it goes once its item is done.
    connect(hilo, &QThread::finished, hilo, &QObject::deleteLater);
    connect(hilo, &QThread::finished, this, [this, estado] {
        if (estado != m_estado || !m_activa) {
            return;
        }
        m_reloj->stop();
        m_activa = false;
        emit Progreso();
        emit Terminada();
    });
    std::erase_if(m_hilos, [](const QPointer<QThread>& otro) { return otro == nullptr; });
    m_hilos.emplace_back(hilo);
    m_hilo = hilo;
    m_activa = true;
    m_reloj->start();
    hilo->start();
}

void TareaFondo::Cancelar() {
    if (m_estado != nullptr) {
        m_estado->cancelada.store(true);
    }
    m_activa = false;
    m_reloj->stop();
}

void TareaFondo::Detener() {
    Cancelar();
    if (m_hilo != nullptr) {
        m_hilo->wait();
    }
}

QString TextoCuenta(long long n) {
    return DeUtf8(quilmer::FormatearDecimales(static_cast<double>(n), 0, FormatoLocal()));
}

void MostrarAvance(QProgressBar& barra, const TareaFondo& tarea, const QString& que, const QString& sinTotal) {
    if (!tarea.activa()) {
        return;
    }
    const int total = tarea.total();
    barra.setMaximum(std::max(total, 1));
    barra.setValue(std::clamp(tarea.hechos(), 0, std::max(total, 0)));
    barra.setFormat(total < 0 ? sinTotal : que.arg(TextoCuenta(tarea.hechos()), TextoCuenta(total)));
    barra.show();
}
