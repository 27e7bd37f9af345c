#pragma once

#include "model/Fecha.h"
#include "model/Numeros.h"

#include <QDate>
#include <QString>

#include <string>
#include <string_view>

// The user's regional settings, read from the default QLocale (tests set it with QLocale::setDefault).

// "," or ".": the first of the two in 1.5 written in the regional form; "," when neither occurs.
QString SeparadorDecimal();

// The regional decimal and grouping characters, for every number shown to a person.
quilmer::FormatoNumero FormatoLocal();

// A date in the regional short date form, with the time of day unless it is midnight.
QString TextoFecha(const quilmer::Fecha& fecha);

// A date as a document states it: the user's short date form, its year with four digits ("18/12/2026").
QString TextoFechaDocumento(const QDate& fecha);

QString DeUtf8(std::string_view texto);
std::string AUtf8(const QString& texto);
