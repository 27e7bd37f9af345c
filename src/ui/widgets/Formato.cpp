/*
 * Words dates and number separators by the default QLocale, and converts between QString and the
 * core's UTF-8 strings. The locale is built afresh in each call, so a new default takes effect at
 * the next one.
 */
#include "ui/widgets/Formato.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString SeparadorDecimal() {
    const QString texto = QLocale().toString(1.5);
    for (const QChar c : texto) {
        if (c == u',' || c == u'.') {
            return QString(c);
        }
    }
    return u","_s;
}

quilmer::FormatoNumero FormatoLocal() {
    const QLocale local;
    return {AUtf8(local.decimalPoint()), AUtf8(local.groupSeparator())};
}

QString TextoFecha(const quilmer::Fecha& fecha) {
    const QLocale local;
    QString texto = local.toString(QDate(fecha.anio, fecha.mes, fecha.dia), QLocale::ShortFormat);
    if (!fecha.EsMedianoche()) {
        // The long time form carries the seconds, and a time zone that a stored date does not have.
        static const QRegularExpression zona(u"\\(?\\bt\\b\\)?"_s);
        // "HH:mm:ss (t)" becomes "HH:mm:ss": the pattern takes the zone with its brackets, and
        // trimming takes the space left behind.
        const QString formatoHora = local.timeFormat(QLocale::LongFormat).remove(zona).trimmed();
        texto += u' ' + local.toString(QTime(fecha.hora, fecha.minuto, fecha.segundo), formatoHora);
    }
    return texto;
}

QString TextoFechaDocumento(const QDate& fecha) {
    const QLocale local;
    QString formato = local.dateFormat(QLocale::ShortFormat);
    // "dd/MM/yy" becomes "dd/MM/yyyy". A form that already has four letters must be skipped, as
    // each "yy" in it would be doubled.
    if (!formato.contains(u"yyyy"_s)) {
        formato.replace(u"yy"_s, u"yyyy"_s);
    }
    return local.toString(fecha, formato);
}

QString DeUtf8(std::string_view texto) {
    // The length goes along because a string_view need not end in a null character.
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

std::string AUtf8(const QString& texto) {
    return texto.toStdString();
}
