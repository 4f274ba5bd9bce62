#pragma once

// What the NF-e writer adds to the frame's document utilities: the state's UTC offset as the layout writes it
// and the access key of a document without an issue date.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace talvex::nfe {

// "±hh:mm" of the state (abbreviation; "" counts as DF) at a wall-clock moment, by the process setting.
QString offsetUF(const QString& UF, const QDateTime& momento);
// "YYYY-MM-DDThh:nn:ss" plus the offset of the state; a null moment is the zero date at midnight.
QString dataHoraComOffset(const QDateTime& momento, int cUF);

// 44-digit access key. A code of 0 or -1 is drawn at random, one below -1 becomes 0.
QString gerarChaveAcesso(int cUF, const QDate& dEmi, const QString& documento, int serie, int nNF, int tpEmis,
                         int cNF, int modelo);

} // namespace talvex::nfe
