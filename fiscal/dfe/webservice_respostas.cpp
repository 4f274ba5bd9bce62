/*
 * Holds the outcome of the fiscal web-service calls (batch, receipt, document query, number
 * voiding, service status, taxpayer register) and turns it into log text. The limpar methods run
 * before a call: they name the request and answer files on the service and empty the outcome,
 * taking state and, for most operations, environment from the settings. The ler methods then
 * replace those values with what the answer says and leave its reason in the service's Msg. The
 * msgLog methods only read the fields, so they give meaningful text once an answer has been read.
 */
#include "fiscal/dfe/webservice_respostas.h"

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/webservice.h"
#include "platform/xml/gerador.h"

namespace talvex::dfe {

QString dataHoraLog(const QDateTime& ADataHora) {
    // An invalid date gives an empty text, so the log line keeps its label with nothing after it.
    // Without an AM/PM mark "hh" is the 24-hour clock.
    return ADataHora.isValid() ? ADataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

QString RespostaDoLote::pedidoDoRecibo(const TDFeWebService& servico, const QString& versao,
                                       const QString& ns, const QString& tag, TRUVeTipoAmbiente tpAmb,
                                       const QString& nRec) {
    TConsReciDFe cons(versao, ns, tag);
    cons.tpAmb = tpAmb;
    cons.nRec = nRec;
    // The generator's options have to be in place before GerarXML runs, as the text is written
    // during that call.
    servico.CopiarOpcoesParaGerador(cons.Gerador().Opcoes());
    cons.GerarXML();
    return cons.Gerador().ArquivoFormatoXML;
}

namespace {

// The environment and state of the service's settings, when it has them.
void respostaDaConfiguracao(const TDFeWebService& servico, TRUVeTipoAmbiente& ambiente, int& uf) {
    // A service without settings leaves both values as they were, so the callers' fields then keep
    // what they held before the reset.
    if (const TConfiguracoes* c = servico.Configuracoes()) {
        ambiente = c->WebServices->Ambiente;
        uf = c->WebServices->UFCodigo();
    }
}

QString linhaDoLog(const QString& rotulo, const QString& valor) {
    return rotulo + QStringLiteral(": ") + valor + QStringLiteral(" \r\n");
}

} // namespace

// The receipt, its time and the mean wait are not touched here: a sending empties them in its own
// Clear, while a receipt query needs the receipt given by SetRecibo to survive the reset and go
// into the request.
void RespostaDoLote::limparLote(const TDFeWebService& servico) {
    Fversao.clear();
    FverAplic.clear();
    FxMotivo.clear();
    FxMsg.clear();
    // Zero stands for no answer yet; it matches neither 104 nor 105, the codes the receipt
    // operations test.
    FcStat = FcMsg = 0;
    respostaDaConfiguracao(servico, FTpAmb, FcUF);
}

void RespostaDoLote::limparRecibo(TDFeWebService& servico) {
    servico.ArqEnv = QStringLiteral("ped-rec");
    servico.ArqResp = QStringLiteral("pro-rec");
    limparLote(servico);
}

// Status and reason come as parameters because msgLogSincrono may report others than the ones held
// in FcStat and FxMotivo.
QString RespostaDoLote::cabecalhoDoLog(int cStat, const QString& xMotivo) const {
    return linhaDoLog(QStringLiteral("Versão Layout"), Fversao) +
           linhaDoLog(QStringLiteral("Ambiente"), RUVeDFeConversao::TpAmbToStr(FTpAmb)) +
           linhaDoLog(QStringLiteral("Versão Aplicativo"), FverAplic) +
           linhaDoLog(QStringLiteral("Status Código"), QString::number(cStat)) +
           linhaDoLog(QStringLiteral("Status Descrição"), xMotivo) +
           linhaDoLog(QStringLiteral("UF"), RUVeDFeConversao::CodigoParaUF(FcUF));
}

QString RespostaDoLote::msgLogEnvio() const {
    return cabecalhoDoLog(FcStat, FxMotivo) + linhaDoLog(QStringLiteral("Recibo"), FRecibo) +
           linhaDoLog(QStringLiteral("Recebimento"), dataHoraLog(FdhRecbto)) +
           linhaDoLog(QStringLiteral("Tempo Médio"), QString::number(FTMed));
}

QString RespostaDoLote::msgLogSincrono(int cStat, const QString& xMotivo, const QString& rotuloChave,
                                       const QString& chave) const {
    return cabecalhoDoLog(cStat, xMotivo) + linhaDoLog(QStringLiteral("dhRecbto"), dataHoraLog(FdhRecbto)) +
           linhaDoLog(rotuloChave, chave);
}

// The receipt line sits between the application version and the status, so cabecalhoDoLog cannot
// supply these lines. The receipt number is the caller's: the receipt queries pass the one read
// from the answer, not the one asked for.
QString RespostaDoLote::msgLogRecibo(const QString& nRec, bool comMensagem) const {
    QString t = linhaDoLog(QStringLiteral("Versão Layout"), Fversao) +
                linhaDoLog(QStringLiteral("Ambiente"), RUVeDFeConversao::TpAmbToStr(FTpAmb)) +
                linhaDoLog(QStringLiteral("Versão Aplicativo"), FverAplic) +
                linhaDoLog(QStringLiteral("Recibo"), nRec) +
                linhaDoLog(QStringLiteral("Status Código"), QString::number(FcStat)) +
                linhaDoLog(QStringLiteral("Status Descrição"), FxMotivo) +
                linhaDoLog(QStringLiteral("UF"), RUVeDFeConversao::CodigoParaUF(FcUF));
    if (comMensagem)
        t += linhaDoLog(QStringLiteral("cMsg"), QString::number(FcMsg)) +
             linhaDoLog(QStringLiteral("xMsg"), FxMsg);
    return t;
}

// Gives the prefix of the saved files and, as a side effect, may rename the answer file, so it has
// to run before ArqResp is used. With batch "12" and receipt "351": porLote gives "12" and leaves
// ArqResp alone; otherwise the receipt wins, giving "351" with "pro-rec"; with no receipt the
// result is "12" with "pro-lot".
QString RespostaDoLote::prefixoDoEnvio(TDFeWebService& servico, bool porLote, const QString& lote,
                                       const QString& recibo) {
    if (porLote)
        return lote;
    if (!recibo.isEmpty()) {
        servico.ArqResp = QStringLiteral("pro-rec");
        return recibo;
    }
    servico.ArqResp = QStringLiteral("pro-lot");
    return lote;
}

int codigoDaUF(const QString& AUF) {
    const QString uf = AUF.trimmed().toUpper();
    // Brazil's state codes lie between 11 (RO) and 53 (DF), so the table is searched backwards
    // through them: " sp " becomes "SP" and gives 35. An empty text never enters the loop, so it
    // cannot match a code that has no state; like an unknown state it gives 0.
    for (int c = 11; c <= 53 && !uf.isEmpty(); ++c)
        if (RUVeDFeConversao::CodigoParaUF(c) == uf)
            return c;
    return 0;
}

void RespostaDaConsulta::limparConsulta(TDFeWebService& servico) {
    servico.ArqEnv = QStringLiteral("ped-sit");
    servico.ArqResp = QStringLiteral("sit");
    respostaDaConfiguracao(servico, FTpAmb, FcUF);
    FProtocolo.clear();
    FXMotivo.clear();
    Fversao.clear();
    FverAplic.clear();
    FDhRecbto = QDateTime();
    FcStat = 0;
}

// Cuts the events out of the raw answer by text search, without parsing. For "NFe" the piece runs
// from the first "<procEventoNFe" up to, but not including, "</retConsSitNFe", so several events
// in a row come back together with their own tags. No event gives an empty text.
QString RespostaDaConsulta::eventosDaConsulta(const QString& ARetWS, const QString& AFamilia) {
    const qsizetype inicio = ARetWS.indexOf(QStringLiteral("<procEvento") + AFamilia);
    if (inicio < 0)
        return QString();
    const qsizetype fim = ARetWS.indexOf(QStringLiteral("</retConsSit") + AFamilia, inicio);
    // Without the closing tag the length is -1, which makes mid take everything to the end.
    return ARetWS.mid(inicio, fim < 0 ? -1 : fim - inicio);
}

// For "NFe" the result is NFeDFe holding procNFe with the content, then procEventoNFe with the
// events. Both pieces go in unescaped, so they must already be XML, and Fversao must have been
// read from the answer, since both versao attributes take it.
QString RespostaDaConsulta::documentoComEventos(const QString& AFamilia, const QString& AConteudo,
                                                const QString& AEventos) const {
    return QLatin1Char('<') + AFamilia + QStringLiteral("DFe><proc") + AFamilia +
           QStringLiteral(" versao=\"") + Fversao + QStringLiteral("\">") + AConteudo +
           QStringLiteral("</proc") + AFamilia + QStringLiteral("><procEvento") + AFamilia +
           QStringLiteral(" versao=\"") + Fversao + QStringLiteral("\">") + AEventos +
           QStringLiteral("</procEvento") + AFamilia + QStringLiteral("></") + AFamilia +
           QStringLiteral("DFe>");
}

// The key is printed twice, as "Identificador" and as "Chave Acesso". The digest comes from the
// caller, as it is not part of this state.
QString RespostaDaConsulta::msgLogConsulta(const QString& AChave, const QString& ADigVal) const {
    return linhaDoLog(QStringLiteral("Versão Layout"), Fversao) +
           linhaDoLog(QStringLiteral("Identificador"), AChave) +
           linhaDoLog(QStringLiteral("Ambiente"), RUVeDFeConversao::TpAmbToStr(FTpAmb)) +
           linhaDoLog(QStringLiteral("Versão Aplicativo"), FverAplic) +
           linhaDoLog(QStringLiteral("Status Código"), QString::number(FcStat)) +
           linhaDoLog(QStringLiteral("Status Descrição"), FXMotivo) +
           linhaDoLog(QStringLiteral("UF"), RUVeDFeConversao::CodigoParaUF(FcUF)) +
           linhaDoLog(QStringLiteral("Chave Acesso"), AChave) +
           linhaDoLog(QStringLiteral("Recebimento"), dataHoraLog(FDhRecbto)) +
           linhaDoLog(QStringLiteral("Protocolo"), FProtocolo) +
           linhaDoLog(QStringLiteral("Digest Value"), ADigVal);
}

void InutilizacaoDFe::limparInutilizacao(TDFeWebService& servico) {
    servico.ArqEnv = QStringLiteral("ped-inu");
    servico.ArqResp = QStringLiteral("inu");
    respostaDaConfiguracao(servico, FTpAmb, FcUF);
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

void RespostaStatusServico::limparStatus(TDFeWebService& servico) {
    servico.ArqEnv = QStringLiteral("ped-sta");
    servico.ArqResp = QStringLiteral("sta");
    respostaDaConfiguracao(servico, FtpAmb, FcUF);
    Fversao.clear();
    FverAplic.clear();
    FxMotivo.clear();
    FxObs.clear();
    FcStat = FTMed = 0;
    FdhRecbto = FdhRetorno = QDateTime();
}

// The answer's environment and state replace the settings' values that limparStatus put there.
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

void RespostaStatusServico::lerRespostaStatus(TDFeWebService& servico, TRetConsStatServ& ret) {
    ret.XmlRetorno = servico.RetWS;
    // Raising here comes before any field is copied, so an unreadable answer leaves the outcome
    // and Msg as they were.
    if (!ret.LerXml())
        throw ERUVeDFeException(QStringLiteral("Não foi possível ler a resposta do webservice:\r\n") +
                                servico.RetWS);
    lerStatus(ret);
    servico.Msg = FxMotivo + QStringLiteral("\r\n") + FxObs;
    // Unlike the reset, this step requires the service to have settings.
    TWebServicesConf& ws = *servico.Configuracoes()->WebServices;
    // The mean time becomes the first wait of later receipt polling that uses these settings,
    // turned from seconds into milliseconds: 3 gives 3000. A negative time counts as 0, which
    // makes the polling skip that wait; converted to unsigned as it is, it would become a huge
    // one.
    if (ws.AjustaAguardaConsultaRet)
        ws.AguardarConsultaRet = unsigned(qMax(0, FTMed) * 1000);
}

// The line breaks here are uneven, some with a space before them and some without; linhaDoLog
// would put the space before each one and change the text.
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

// Constructor and destructor are defined here, where TRetConsCad is a complete type, which
// deleting the answer object requires.
ConsultaCadastroDFe::ConsultaCadastroDFe() = default;
ConsultaCadastroDFe::~ConsultaCadastroDFe() = default;

// Keeps at most one search key: a new value drops the other two. An empty value is ignored, so a
// caller may hand over all three in turn: SetIE(""), SetCNPJ("456"), SetCPF("") leaves CNPJ "456".
void ConsultaCadastroDFe::escolher(QString& campo, const QString& AValue) {
    if (AValue.isEmpty())
        return;
    // `campo` is one of these three fields, so the clearing has to come before the assignment or
    // it would wipe the new value.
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

// Must run before an answer is read, as it makes the object the reading fills. The search key is
// left alone, so it survives the reset.
void ConsultaCadastroDFe::limparCadastro(TDFeWebService& servico) {
    servico.ArqEnv = QStringLiteral("ped-cad");
    servico.ArqResp = QStringLiteral("cad");
    // Only the state is taken from the settings; this outcome has no environment.
    if (const TConfiguracoes* c = servico.Configuracoes())
        FcUF = c->WebServices->UFCodigo();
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
    // Only these two codes count as success. With another code the fields are still filled, so the
    // reason can be shown.
    return FcStat == 111 || FcStat == 112;
}

bool ConsultaCadastroDFe::lerRespostaCadastro(TDFeWebService& servico) {
    FRetConsCad->XmlRetorno = servico.RetWS;
    if (!FRetConsCad->LerXML())
        throw ERUVeDFeException(QStringLiteral("Não foi possível ler a resposta do webservice:\r\n") +
                                servico.RetWS);
    // The check runs with the answer parsed but not yet copied: if it raises, the outcome fields
    // and Msg keep their earlier values.
    conferirCadastroDaResposta();
    const bool ok = lerCadastro();
    // Msg is set whether or not the query succeeded, so a refusal's reason reaches the caller too.
    servico.Msg = FxMotivo;
    return ok;
}

QString ConsultaCadastroDFe::msgLogCadastro() const {
    return QStringLiteral("Versão Layout: ") + Fversao + QStringLiteral(" \r\nVersão Aplicativo: ") +
           FverAplic + QStringLiteral(" \r\nStatus Código: ") + QString::number(FcStat) +
           QStringLiteral(" \r\nStatus Descrição: ") + FxMotivo + QStringLiteral(" \r\nUF: ") +
           RUVeDFeConversao::CodigoParaUF(FcUF) + QStringLiteral(" \r\nConsulta: ") + dataHoraLog(FDhCons) +
           QStringLiteral(" \r\n");
}

} // namespace talvex::dfe
