#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class QProgressBar;
class QThread;
class QTimer;

// Work that runs off the interface thread one item after another (reading a fleet, previewing or saving
// a new price, writing a workbook), so that the window keeps painting and answering: it says how far it
// got, hands what is ready over in batches, and stops between two items as soon as it is cancelled.
class TareaFondo : public QObject {
    Q_OBJECT
public:
    struct Estado {
        std::atomic<bool> cancelada{false};
        std::atomic<int> hechos{0};
        std::atomic<int> total{-1}; // -1 while unknown
    };

    // What the work sees of its task.
    class Avance {
    public:
        explicit Avance(std::shared_ptr<Estado> estado) : m_estado(std::move(estado)) {}
        bool Cancelada() const { return m_estado->cancelada.load(); }
        void Total(int total) { m_estado->total.store(total); }
        void Hecho() { m_estado->hechos.fetch_add(1); }
        void Hechos(int hechos) { m_estado->hechos.store(hechos); }

    private:
        std::shared_ptr<Estado> m_estado;
    };

    explicit TareaFondo(QObject* padre = nullptr);
    // Cancels, and waits for the item under way.
    ~TareaFondo() override;
    TareaFondo(const TareaFondo&) = delete;
    TareaFondo& operator=(const TareaFondo&) = delete;

    // Runs `trabajo` on a thread of its own; a task under way is cancelled first.
    void Empezar(std::function<void(Avance&)> trabajo);
    // At once: the work stops after its item under way, and this task reports nothing more of it.
    void Cancelar();
    // Cancels, and waits for the item under way: whatever the work did is then all handed over.
    void Detener();
    bool activa() const { return m_activa; }
    // How far the last task got (so far, while it runs).
    int hechos() const { return m_estado ? m_estado->hechos.load() : 0; }
    int total() const { return m_estado ? m_estado->total.load() : -1; }

signals:
    // A few times a second while the work runs, and once more at its end: what is ready may be taken.
    void Progreso();
    // The work ran to its end (never after Cancelar).
    void Terminada();

private:
    std::shared_ptr<Estado> m_estado; // of the last task
    bool m_activa = false;
    QTimer* m_reloj;
    QPointer<QThread> m_hilo;               // of the last task
    std::vector<QPointer<QThread>> m_hilos; // cancelled ones may still be finishing their item
};

// A count of items in the user's number format ("10.000").
QString TextoCuenta(long long n);

// How far a task under way is on `barra`: `que` with the items done (%1) and all of them (%2), in the
// user's number format; `sinTotal` while their number is not known. Nothing while it does not run.
void MostrarAvance(QProgressBar& barra, const TareaFondo& tarea, const QString& que,
                   const QString& sinTotal = QStringLiteral("Buscando los cálculos ..."));

// What a task hands over to the interface thread: left by the work, taken in batches.
template <typename T> class Buzon {
public:
    void Dejar(T valor) {
        const std::lock_guard cerrojo(m_cerrojo);
        m_listos.push_back(std::move(valor));
    }
    std::vector<T> Recoger() {
        const std::lock_guard cerrojo(m_cerrojo);
        return std::exchange(m_listos, {});
    }

private:
    std::mutex m_cerrojo;
    std::vector<T> m_listos;
};
