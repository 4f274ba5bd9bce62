#include "fiscaltables/fiscal_utils.h"

#include "data/utils.h"
#include "fiscal/sat/sat_config.h"
#include "fiscaltables/dao_ibptax.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDir>

iControleFiscalUtilsPtr TControleFiscalUtils::New(const ConsultasIBPTAX& consultas) {
    return std::make_shared<TControleFiscalUtils>(std::make_shared<const ConsultasIBPTAX>(consultas));
}

TControleFiscalUtils::TControleFiscalUtils(std::shared_ptr<const ConsultasIBPTAX> consultas)
    : m_consultas(std::move(consultas)) {}

iModeloFiscalUtilsFactoryPtr TControleFiscalUtils::AddUtils() {
    return TModeloFiscalUtilsFactory::New(m_consultas);
}

iModeloFiscalUtilsFactoryPtr
TModeloFiscalUtilsFactory::New(std::shared_ptr<const ConsultasIBPTAX> consultas) {
    return std::make_shared<TModeloFiscalUtilsFactory>(std::move(consultas));
}

TModeloFiscalUtilsFactory::TModeloFiscalUtilsFactory(std::shared_ptr<const ConsultasIBPTAX> consultas)
    : m_consultas(std::move(consultas)) {}

iModeloFiscalUtilsPtr TModeloFiscalUtilsFactory::CalcularIBPT() {
    return TModeloFiscalUtils::New(m_consultas);
}

iModeloFiscalUtilsPtr TModeloFiscalUtils::New(std::shared_ptr<const ConsultasIBPTAX> consultas) {
    return std::make_shared<TModeloFiscalUtils>(std::move(consultas));
}

TModeloFiscalUtils::TModeloFiscalUtils(std::shared_ptr<const ConsultasIBPTAX> consultas)
    : m_consultas(std::move(consultas)) {}

bool TModeloFiscalUtils::CalcularIBPT(const QString& aNCM, double aValorServico) {
    TModeloDAOIBPTAX ibptaxDAO(*m_consultas);
    ibptaxDAO.ConsultarAPI(aNCM, QString(), QStringLiteral("SERVICO"), QStringLiteral("SV"), QString(),
                           aValorServico);
    TDBQuery& q = *m_consultas->ZQIBPTAX;
    if (!q.Active() || q.IsEmpty())
        return false;
    ValorImpostoFederal = aValorServico * q.FieldByName(QStringLiteral("ALIQ_NAC")).AsFloat() / 100;
    ValorImpostoEstadual = aValorServico * q.FieldByName(QStringLiteral("ALIQ_ESTADUAL")).AsFloat() / 100;
    ValorImpostoMunicipal = aValorServico * q.FieldByName(QStringLiteral("ALIQ_MUNICIPAL")).AsFloat() / 100;
    FonteIBPT = q.FieldByName(QStringLiteral("FONTE")).AsString();
    ChaveIBPT = q.FieldByName(QStringLiteral("CHAVE")).AsString();
    VigenciaFimIBPT = q.FieldByName(QStringLiteral("VIGENCIA_FIM")).AsDateTime();
    return true;
}

double TModeloFiscalUtils::ObterAliqICMSIntEst(int aCodUF) {
    if ((aCodUF >= 11 && aCodUF <= 17) || (aCodUF >= 21 && aCodUF <= 29) || aCodUF == 32 ||
        (aCodUF >= 50 && aCodUF <= 53))
        return 7;
    if (aCodUF == 31 || aCodUF == 33 || (aCodUF >= 41 && aCodUF <= 43))
        return 12;
    return 0;
}

iModeloFiscalUtils& TModeloFiscalUtils::SetValorImpostoFederal(double Value) {
    ValorImpostoFederal = Value;
    return *this;
}
iModeloFiscalUtils& TModeloFiscalUtils::SetChaveIBPT(const QString& Value) {
    ChaveIBPT = Value;
    return *this;
}
iModeloFiscalUtils& TModeloFiscalUtils::SetFonteIBPT(const QString& Value) {
    FonteIBPT = Value;
    return *this;
}
iModeloFiscalUtils& TModeloFiscalUtils::SetValorImpostoEstadual(double Value) {
    ValorImpostoEstadual = Value;
    return *this;
}
iModeloFiscalUtils& TModeloFiscalUtils::SetValorImpostoMunicipal(double Value) {
    ValorImpostoMunicipal = Value;
    return *this;
}
iModeloFiscalUtils& TModeloFiscalUtils::SetVigenciaFimIBPT(const QDateTime& Value) {
    VigenciaFimIBPT = Value;
    return *this;
}

QString TModeloFiscalSATUtils::ObterCaminhoXML_CFE(const QString& aAno, const QString& aMes,
                                                   const QString& aChave, bool aCancelado) const {
    TUtils local;
    const TUtils& u = FUtils ? *FUtils : local;
    const QChar sep = QDir::separator();
    // Where the SAT component keeps every CF-e it was given (the program's data folder, not the working one).
    return talvex::sat::pastaDadosSAT() +
           (aCancelado ? QStringLiteral("Cancelamentos") : QStringLiteral("Vendas")) + sep + aAno + aMes +
           sep + (aCancelado ? QStringLiteral("ADC") : QStringLiteral("AD")) +
           u.RemoveChar(aChave, QString()) + QStringLiteral(".xml");
}
