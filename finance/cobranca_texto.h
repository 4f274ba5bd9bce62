#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <exception>

// Text helpers shared by the bank-slip screen's source files.
namespace talvex::finance::cobranca {

QString digitosDe(const QString& texto);
// The Portuguese text of a component refusal, else what() of the exception.
QString mensagemDe(const std::exception& e);
// Money as the result grid shows it ("1.234,56").
QString valorGrade(double v);
QString dataGrade(const QDate& d);
QString dataHoraGrade(const QDateTime& d);

} // namespace talvex::finance::cobranca
