/*
 * Support for the screenshot programs: PrepararCapturas must succeed first, since the pictures go
 * to the directory it makes, and Retratar wraps GuardarCaptura as a scripted dialog answer.
 */
#include "Capturas.h"

#include "Apoyo.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

QString DirectorioCapturas() {
    return qEnvironmentVariable("QUILMER_CAPTURAS");
}

bool PrepararCapturas() {
    if (DirectorioCapturas().isEmpty()) {
        return false;
    }
    PrepararPruebasUi();
    // A directory that can't be made shows as a failed save of the first picture.
    QDir().mkpath(DirectorioCapturas());
    return true;
}

void GuardarCaptura(QWidget* widget, const QString& nombre) {
    QTest::qWait(100);
    const QString ruta = QDir(DirectorioCapturas()).filePath(nombre + QStringLiteral(".png"));
    // On failure QVERIFY2 marks the test as failed but returns only from this function, so the
    // caller goes on to its next picture.
    QVERIFY2(widget->grab().save(ruta), qPrintable(ruta));
}

void OcuparPantalla(QWidget& ventana) {
    ventana.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    QTest::qWait(100);
}

DialogosGuionados::Respuesta Retratar(const QString& nombre, int resultado) {
    return [nombre, resultado](QDialog& dialogo) {
        dialogo.show();
        GuardarCaptura(&dialogo, nombre);
        return resultado;
    };
}
