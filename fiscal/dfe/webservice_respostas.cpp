#include "fiscal/dfe/webservice_respostas.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/webservice.h"

namespace talvex::dfe {

QString dataHoraLog(const QDateTime& ADataHora) {
    return ADataHora.isValid() ? ADataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

QString RespostaDoLote::pedidoDoRecibo(const TDFeWebService& servico, const QString& versao,
                                       const QString& ns, const QString& tag, TRUVeTipoAmbiente tpAmb,
                                       const QString& nRec) {
    TConsReciDFe cons(versao, ns, tag);
    cons.tpAmb = tpAmb;
    cons.nRec = nRec;
    servico.CopiarOpcoesParaGerador(cons.Gerador().Opcoes());
    cons.GerarXML();
    return cons.Gerador().ArquivoFormatoXML;
}

int codigoDaUF(const QString& AUF) {
    const QString uf = AUF.trimmed().toUpper();
    for (int c = 11; c <= 53 && !uf.isEmpty(); ++c)
        if (RUVeDFeConversao::CodigoParaUF(c) == uf)
            return c;
    return 0;
}

void RespostaDaConsulta::limparConsulta() {
    FProtocolo.clear();
    FXMotivo.clear();
    Fversao.clear();
    FverAplic.clear();
    FDhRecbto = QDateTime();
    FcStat = 0;
}

void InutilizacaoDFe::limparInutilizacao() {
    Fversao.clear();
    FverAplic.clear();
    FxMotivo.clear();
    FcStat = 0;
    FdhRecbto = QDateTime();
}

QString InutilizacaoDFe::msgLogInutilizacao() const {
    // Joined, not formatted: the authority's texts may carry a "%".
    return QStringLiteral("Versão Layout: ") + Fversao + QStringLiteral(" \r\nAmbiente: ") +
           RUVeDFeConversao::TpAmbToStr(FTpAmb) + QStringLiteral(" \r\nVersão Aplicativo: ") + FverAplic +
           QStringLiteral(" \r\nStatus Código: ") + QString::number(FcStat) +
           QStringLiteral(" \r\nStatus Descrição: ") + FxMotivo + QStringLiteral(" \r\nUF: ") +
           RUVeDFeConversao::CodigoParaUF(FcUF) + QStringLiteral(" \r\nRecebimento: ") +
           dataHoraLog(FdhRecbto) + QStringLiteral(" \r\n");
}

void RespostaStatusServico::limparStatus() {
    Fversao.clear();
    FverAplic.clear();
    FxMotivo.clear();
    FxObs.clear();
    FcStat = FTMed = 0;
    FdhRecbto = FdhRetorno = QDateTime();
}

void RespostaStatusServico::lerStatus(const TRetConsStatServ& ret) {
    Fversao = ret.versao;
    FtpAmb = ret.tpAmb;
    FverAplic = ret.verAplic;
    FcStat = ret.cStat;
    FxMotivo = ret.xMotivo;
    FcUF = ret.cUF;
    FdhRecbto = ret.dhRecbto;
    FTMed = ret.tMed;
    FdhRetorno = ret.dhRetorno;
    FxObs = ret.xObs;
}

QString RespostaStatusServico::msgLogStatus() const {
    // Joined, not formatted: the authority's texts may carry a "%".
    return QStringLiteral("Versão Layout: ") + Fversao + QStringLiteral(" \r\nAmbiente: ") +
           RUVeDFeConversao::TpAmbToStr(FtpAmb) + QStringLiteral("\r\nVersão Aplicativo: ") + FverAplic +
           QStringLiteral(" \r\nStatus Código: ") + QString::number(FcStat) +
           QStringLiteral("\r\nStatus Descrição: ") + FxMotivo + QStringLiteral("\r\nUF: ") +
           RUVeDFeConversao::CodigoParaUF(FcUF) + QStringLiteral("\r\nRecebimento: ") +
           dataHoraLog(FdhRecbto) + QStringLiteral("\r\nTempo Médio: ") + QString::number(FTMed) +
           QStringLiteral("\r\nRetorno: ") + dataHoraLog(FdhRetorno) + QStringLiteral("\r\nObservação: ") +
           FxObs + QStringLiteral("\r\n");
}

QString RespostaStatusServico::msgErroStatus() {
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

ConsultaCadastroDFe::ConsultaCadastroDFe() = default;
ConsultaCadastroDFe::~ConsultaCadastroDFe() = default;

void ConsultaCadastroDFe::escolher(QString& campo, const QString& AValue) {
    if (AValue.isEmpty())
        return;
    FIE.clear();
    FCNPJ.clear();
    FCPF.clear();
    campo = AValue;
}

void ConsultaCadastroDFe::SetIE(const QString& AValue) {
    escolher(FIE, AValue);
}

void ConsultaCadastroDFe::SetCNPJ(const QString& AValue) {
    escolher(FCNPJ, AValue);
}

void ConsultaCadastroDFe::SetCPF(const QString& AValue) {
    escolher(FCPF, AValue);
}

void ConsultaCadastroDFe::limparCadastro() {
    Fversao.clear();
    FverAplic.clear();
    FxMotivo.clear();
    FcStat = 0;
    FDhCons = QDateTime();
    FRetConsCad = std::make_unique<TRetConsCad>();
}

bool ConsultaCadastroDFe::lerCadastro() {
    Fversao = FRetConsCad->versao;
    FverAplic = FRetConsCad->verAplic;
    FcStat = FRetConsCad->cStat;
    FxMotivo = FRetConsCad->xMotivo;
    FDhCons = FRetConsCad->dhCons;
    FcUF = FRetConsCad->cUF;
    return FcStat == 111 || FcStat == 112;
}

QString ConsultaCadastroDFe::msgLogCadastro() const {
    return QStringLiteral("Versão Layout: ") + Fversao + QStringLiteral(" \r\nVersão Aplicativo: ") +
           FverAplic + QStringLiteral(" \r\nStatus Código: ") + QString::number(FcStat) +
           QStringLiteral(" \r\nStatus Descrição: ") + FxMotivo + QStringLiteral(" \r\nUF: ") +
           RUVeDFeConversao::CodigoParaUF(FcUF) + QStringLiteral(" \r\nConsulta: ") + dataHoraLog(FDhCons) +
           QStringLiteral(" \r\n");
}

} // namespace talvex::dfe
