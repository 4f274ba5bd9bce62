/*
 * Resets the SAT component's device and file settings, keeps linked settings consistent and works
 * out the folder a stored document goes to. Both classes hold a reference to the owning component:
 * the signing library is passed on to its SSL object, while CalcPath reads its issuer, model
 * prefix and path handler. Default folders start from pastaDadosSAT and are filled in on first
 * read. CalcPath adds its levels in a fixed order: CNPJ, model, date.
 */
#include "fiscal/sat/sat_config.h"

#include "fiscal/sat/sat.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"

#include <QDir>
#include <QStandardPaths>

namespace talvex::sat {

QString pastaDadosSAT() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

} // namespace talvex::sat

void TRUVeSATConfig::Clear() {
    infCFe_versaoDadosEnt = 0.07;
    ide_CNPJ.clear();
    ide_numeroCaixa = 0;
    ide_tpAmb = TRUVeTipoAmbiente::taHomologacao;
    emit_CNPJ.clear();
    emit_IE.clear();
    emit_IM.clear();
    emit_cRegTrib = TRegTrib::RTSimplesNacional;
    emit_cRegTribISSQN = TRegTribISSQN::RTISSMicroempresaMunicipal;
    emit_indRatISSQN = TindRatISSQN::irSim;
    ArqSchema.clear();
    FPaginaDeCodigo = 0;
    // Goes through the setter, not the field, so the owner's SSL object is reset too.
    SetXmlSignLib(TSSLXmlSignLib::xsNone);
}

// Turning it off only undoes 65001: a page of 1252 stays 1252.
void TRUVeSATConfig::SetEhUTF8(bool AValue) {
    if (AValue)
        FPaginaDeCodigo = 65001;
    else if (FPaginaDeCodigo == 65001)
        FPaginaDeCodigo = 0;
}

void TRUVeSATConfig::SetXmlSignLib(TSSLXmlSignLib AValue) {
    FXmlSignLib = AValue;
    FOwner.SSL().SetSSLXmlSignLib(AValue);
}

void TRUVeSATConfigArquivos::Clear() {
    SalvarCFe = SalvarCFeCanc = SalvarEnvio = false;
    SepararPorCNPJ = SepararPorModelo = SepararPorAno = false;
    FSepararPorMes = FSepararPorDia = false;
    PrefixoArqCFe = QStringLiteral("AD");
    PrefixoArqCFeCanc = QStringLiteral("ADC");
    FPastaCFeVenda.clear();
    FPastaCFeCancelamento.clear();
    FPastaEnvio.clear();
}

// Together with SetSepararPorDia this keeps the rule that day implies month; CalcPath adds the day
// level only inside the month one.
void TRUVeSATConfigArquivos::SetSepararPorMes(bool AValue) {
    FSepararPorMes = AValue;
    if (!AValue)
        FSepararPorDia = false;
}

void TRUVeSATConfigArquivos::SetSepararPorDia(bool AValue) {
    FSepararPorDia = AValue;
    if (AValue)
        FSepararPorMes = true;
}

QString TRUVeSATConfigArquivos::semSeparadorFinal(const QString& s) {
    QString t = s.trimmed();
    while (t.endsWith(QLatin1Char('/')) || t.endsWith(QLatin1Char('\\')))
        t.chop(1);
    return t;
}

// Writes the default back through the reference, so later reads return the stored folder.
QString TRUVeSATConfigArquivos::padrao(QString& pasta, const QString& nome) {
    if (pasta.isEmpty())
        pasta = talvex::sat::pastaDadosSAT() + nome;
    return pasta;
}

QString TRUVeSATConfigArquivos::PastaCFeVenda() {
    return padrao(FPastaCFeVenda, QStringLiteral("Vendas"));
}

QString TRUVeSATConfigArquivos::PastaCFeCancelamento() {
    return padrao(FPastaCFeCancelamento, QStringLiteral("Cancelamentos"));
}

QString TRUVeSATConfigArquivos::PastaEnvio() {
    return padrao(FPastaEnvio, QStringLiteral("Enviado"));
}

QString TRUVeSATConfigArquivos::CalcPath(const QString& APath, const QString& CNPJ, const QDateTime& Data) {
    QString dir = APath.isEmpty() ? PastaCFeVenda() : APath;
    auto nivel = [&dir](const QString& n) {
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        dir += n;
    };
    QString cnpj = CNPJ;
    if (SepararPorCNPJ) {
        cnpj = talvex::text::onlyDigits(CNPJ);
        // An issuer without digits falls back to emit_CNPJ; if that has none either, the level is
        // left out.
        if (cnpj.isEmpty())
            cnpj = talvex::text::onlyDigits(FOwner.Config().emit_CNPJ);
        if (!cnpj.isEmpty())
            nivel(cnpj);
    }
    if (SepararPorModelo)
        nivel(FOwner.PrefixoCFe());
    QDateTime data = Data;
    // The clock is read once, so year, month and day come from the same instant.
    if ((SepararPorAno || FSepararPorMes || FSepararPorDia) && !data.isValid())
        data = QDateTime::currentDateTime();
    const QString ano = data.toString(QStringLiteral("yyyy"));
    const QString mes = data.toString(QStringLiteral("MM"));
    if (SepararPorAno)
        nivel(ano);
    if (FSepararPorMes) {
        // Without a year level the month carries the year: March 2024 gives "2024/03" or "202403",
        // so the same month of two years stays apart.
        nivel(SepararPorAno ? mes : ano + mes);
        if (FSepararPorDia)
            nivel(data.toString(QStringLiteral("dd")));
    }
    if (FOwner.OnCalcPath)
        FOwner.OnCalcPath(dir, cnpj, data);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}
