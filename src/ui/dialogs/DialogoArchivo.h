#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QKeyEvent;
class QShowEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// frmArchivo: picks the calculation file to open, or names the file the calculation is saved under.
// Aceptar hands the full path to the caller's action, which opens or saves; the chooser shows the
// message the action answers and stays open, or closes when the answer is empty.
class DialogoArchivo : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Abrir, Grabar };

    // A drive of the drive list: a mounted volume.
    struct Unidad {
        QString raiz;
        QString nombre;
        bool preparada = true;
    };

    // Opens or saves the file at the path it is given; an empty message when it did.
    using Accion = std::function<QString(const QString& ruta)>;

    DialogoArchivo(Modo modo, QWidget& propietario, Accion accion,
                   const QString& directorioInicial = DirectorioCalculos(),
                   QList<Unidad> unidades = UnidadesDelSistema());

    // The mounted volumes that hold directories, the root first.
    static QList<Unidad> UnidadesDelSistema();
    // "Cálculos" beside the program when it exists and can be written; else "Cálculos" in the user's
    // documents folder, created when missing; else the program's directory.
    static QString DirectorioCalculos();

    // The directory list's path: where the file list looks and where Aceptar opens or saves.
    QString directorio() const;
    // Moves the directory list (and the drive list) to `ruta`; false when it is no directory.
    bool CambiarDirectorio(const QString& ruta);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // Scrolls the directory list, both ways, until the current directory's name is in view.
    void MostrarDirectorioActual();
    void CambiarUnidad(int indice);
    void Expandir(QTreeWidgetItem* item);
    void ActualizarArchivos();
    void Aceptar();
    void Grabar(QString ruta);
    // Why the name typed cannot be saved in the directory listed; empty when it can (or none is typed).
    QString Motivo() const;
    void Ejecutar(const QString& ruta);
    int UnidadDe(const QString& ruta) const;

    Modo m_modo;
    QWidget& m_propietario;
    Accion m_accion;
    QList<Unidad> m_unidades;
    QComboBox* m_unidad;
    QTreeWidget* m_directorios;
    QListWidget* m_archivos;
    QLineEdit* m_nombre;
    QLabel* m_extension;
    QLabel* m_motivo = nullptr;
};
