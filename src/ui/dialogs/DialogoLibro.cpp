/*
 * Sets up a save chooser for one .xlsx file, runs it and reduces the outcome to a path.
 */
#include "ui/dialogs/DialogoLibro.h"

#include "ui/dialogs/DialogoGuardar.h"
#include "ui/dialogs/Dialogos.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString PedirLibroXlsx(QWidget* padre, const QString& propuesto) {
    DialogoGuardar dialogo(padre, u"Exportar a hoja de cálculo"_s);
    dialogo.setObjectName(u"dlgExportar"_s);
    dialogo.setNameFilter(u"Libros de hoja de cálculo (*.xlsx)"_s);
    // A name typed without a suffix gets this one: "costes" is returned as "costes.xlsx".
    dialogo.setDefaultSuffix(u"xlsx"_s);
    dialogo.setDirectory(QFileInfo(propuesto).absolutePath());
    dialogo.selectFile(QFileInfo(propuesto).fileName());
    if (Dialogos::Actual().Ejecutar(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return {};
    }
    return dialogo.selectedFiles().constFirst();
}
