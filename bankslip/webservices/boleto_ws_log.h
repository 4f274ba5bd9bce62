#pragma once

#include "bankslip/ruve_boleto_types.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

class TRUVeBoleto;

namespace talvex::bankslip::ws {

// One kind of secret in a log text: the pattern's group "v" is replaced by asterisks. Each bank interface
// that sends a secret of its own shape (a key header, an element, a query parameter) adds its mask here.
struct MascaraLog {
    QRegularExpression padrao;
};
std::vector<MascaraLog>& MascarasLog();

inline const QString kMascara = QStringLiteral("********");

// The text with every known shape of secret masked, and every value of `segredos` in each form it travels
// in (as typed, percent-encoded, JSON- and XML-escaped): wherever it appears, or, for one of 1 to 3
// characters, wherever it stands alone.
QString MascararSegredos(const QString& texto, const QStringList& segredos = {});

// The web-service log of one component: the dispatcher and the token client write through it. The file is
// PathGravarRegistro's file-name part of NomeArquivoLog when that folder exists, else NomeArquivoLog as it
// stands (empty NomeArquivoLog becomes "ArqBoletoWS.log" in the settings first).
class TBoletoWSLog {
public:
    explicit TBoletoWSLog(TRUVeBoleto* boleto);

    const QString& Arquivo() const { return FArqLOG; }
    // Secrets held only for a while (tokens) are masked by value too.
    void AdicionarSegredo(const QString& segredo);
    void DoLog(const QString& texto, TNivelLog nivel);
    // The text as the log would write it (messages shown to the operator go through it too).
    QString Mascarar(const QString& texto) const;

private:
    TRUVeBoleto* FBoleto;
    QString FArqLOG;
    QStringList FSegredos;
};

} // namespace talvex::bankslip::ws
