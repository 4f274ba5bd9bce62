/*
 * Asks the service three kinds of question and copies each answer into plain fields that the
 * caller and the log texts read. Clear puts those fields back to a known state before an answer is
 * read into them. The query of one manifest goes furthest: TratarResposta reads status, protocol
 * and events, and atualizarDocumento then merges them into the loaded manifest with the same key,
 * while salvarEventos splits the event text into files. With no manifest loaded, that query can
 * still save the events it received.
 */
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/mdfe/mdfe_ws_texto.h"
#include "fiscal/mdfe/ret_cons_mdfe.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <QFileInfo>

using namespace RUVeMDFeConversao;

// The questions that send no document: whether the service is up, the situation of one manifest (its
// protocol and events, written back into the loaded manifest and its files) and the manifests not closed.

namespace RUVeMDFeWebServices {

namespace {

// 44 digits with their check digit, a state, a month and the issuer's CNPJ (or the CPF behind three zeros).
bool chaveMDFeValida(const QString& digitos) {
    // The length is tested first, so the fixed positions read below exist. ValidarChave then
    // settles the check digit before the parts are looked at.
    if (digitos.size() != 44 || !RUVeDFeUtil::ValidarChave(digitos))
        return false;
    if (RUVeDFeConversao::CodigoParaUF(digitos.left(2).toInt()).isEmpty())
        return false;
    // Positions 4 and 5 hold the month, after two digits of state and two of year: a key beginning
    // 352413 has month 13 and is refused.
    const int mes = digitos.mid(4, 2).toInt();
    if (mes < 1 || mes > 12)
        return false;
    // The 14 digits from position 6 are the issuer. A CPF has 11, so it is accepted only behind
    // the three zeros that fill the field.
    const QString doc = digitos.mid(6, 14);
    return talvex::dfe::validarCNPJ(doc) ||
           (doc.startsWith(QLatin1String("000")) && talvex::dfe::validarCPF(doc.right(11)));
}

} // namespace

// --- status ---

TMDFeStatusServico::TMDFeStatusServico(TRUVeMDFe* AOwner)
    : TMDFeWebService(AOwner, {"TMDFeStatusServico", TStatusRUVeMDFe::stMDFeStatusServico,
                               TLayOutMDFe::LayMDFeStatusServico, "ped-sta", "sta"}) {
    // Inside a constructor C++ runs this class's own Clear, even if a derived class overrides it.
    Clear();
}

void TMDFeStatusServico::Clear() {
    TMDFeWebService::Clear();
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    xObs.clear();
    cStat = TMed = 0;
    dhRecbto = dhRetorno = QDateTime();
    // Without a configuration the environment and state keep their values, so a reset is possible
    // before one is attached.
    if (FPConfiguracoes) {
        tpAmb = ConfiguracoesDaFamilia().WebServices().Ambiente;
        cUF = ConfiguracoesDaFamilia().WebServices().UFCodigo();
    }
}

void TMDFeStatusServico::DefinirServicoEAction() {
    DefinirServico("MDFeStatusServico", "/mdfeStatusServicoMDF");
}

void TMDFeStatusServico::DefinirDadosMsg() {
    TConsStatServ cons(VersaoServico, texto::nsAtributo(), QStringLiteral("MDFe"), false);
    cons.tpAmb = ConfiguracoesDaFamilia().WebServices().Ambiente;
    cons.cUF = ConfiguracoesDaFamilia().WebServices().UFCodigo();
    DadosMsg = cons.GerarXML();
}

// Copies the answer out of a local reader, then passes the service's average time on to the
// configuration. The result is true for status 107 alone, yet the fields are filled for any
// status, so the caller can see why it failed.
bool TMDFeStatusServico::TratarResposta() {
    LerRetWS({QStringLiteral("mdfeStatusServicoMDFResult")});
    TRetConsStatServ ret(QStringLiteral("MDFe"));
    ret.XmlRetorno = RetWS;
    if (!ret.LerXml())
        RespostaIlegivel(QString());
    versao = ret.versao;
    tpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    cUF = ret.cUF;
    dhRecbto = ret.dhRecbto;
    TMed = ret.tMed;
    dhRetorno = ret.dhRetorno;
    xObs = ret.xObs;
    Msg = xMotivo + QStringLiteral("\r\n") + xObs;
    TWebServicesConf& ws = ConfiguracoesDaFamilia().WebServices();
    // The pause is stored as a thousand times tMed: 5 becomes 5000. A negative value is raised to
    // 0 first, since converting it to unsigned would give an enormous wait.
    if (ws.AjustaAguardaConsultaRet)
        ws.AguardarConsultaRet = unsigned(qMax(TMed, 0)) * 1000u;
    return cStat == 107;
}

QString TMDFeStatusServico::GerarMsgLog() {
    const QString e = QStringLiteral("\r\n");
    return QStringLiteral("Versão Layout: ") + versao + texto::fimLinha() + QStringLiteral("Ambiente: ") +
           RUVeDFeConversao::TpAmbToStr(tpAmb) + e + QStringLiteral("Versão Aplicativo: ") + verAplic +
           texto::fimLinha() + QStringLiteral("Status Código: ") + QString::number(cStat) + e +
           QStringLiteral("Status Descrição: ") + xMotivo + e + QStringLiteral("UF: ") +
           RUVeDFeConversao::CodigoParaUF(cUF) + e + QStringLiteral("Recebimento: ") +
           texto::dataLog(dhRecbto) + e + QStringLiteral("Tempo Médio: ") + QString::number(TMed) + e +
           QStringLiteral("Retorno: ") + texto::dataLog(dhRetorno) + e + QStringLiteral("Observação: ") +
           xObs + e;
}

// The exception is left unnamed because the text is the same whatever failed.
QString TMDFeStatusServico::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

// --- situation of one manifest ---

TMDFeConsulta::TMDFeConsulta(TRUVeMDFe* AOwner, TManifestos& AManifestos)
    : ServicoDeConsulta(AOwner,
                        {"TMDFeConsulta", TStatusRUVeMDFe::stMDFeConsulta, TLayOutMDFe::LayMDFeConsulta}),
      FManifestos(AManifestos) {
    Clear();
}

// Destroying a unique_ptr needs the complete type it points to, which the headers included here
// provide.
TMDFeConsulta::~TMDFeConsulta() = default;

// Puts empty objects in place rather than null pointers: GerarMsgLog and TratarResposta
// dereference these members without testing them.
void TMDFeConsulta::Clear() {
    ServicoDeConsulta::Clear();
    FprotMDFe = std::make_unique<TProcDFe>(VersaoServico, texto::nsAtributo(), QStringLiteral("mdfeProc"),
                                           QStringLiteral("MDFe"));
    FprocEventoMDFe = std::make_unique<RUVeMDFe::TRetEventoMDFeCollection>();
    FprocInfraSA = std::make_unique<RUVeMDFe::TProcInfraSA>();
}

// The value is reduced to its digits and checked by chaveMDFeValida. A refusal is reported with
// the exception type of this family.
void TMDFeConsulta::SetMDFeChave(const QString& AValue) {
    definirChave<ERUVeMDFeException>(AValue, talvex::dfe::onlyDigits, chaveMDFeValida);
}

// The state comes from the key itself, so a manifest issued elsewhere is asked of its own state's
// address: a key starting with 35 gives FcUF 35. FChave must therefore be set before the address
// is resolved.
void TMDFeConsulta::DefinirURL() {
    FcUF = FChave.left(2).toInt();
    FTpAmb = FManifestos.Count() > 0 ? FManifestos.Items(0)->MDFe().Ide.tpAmb
                                     : ConfiguracoesDaFamilia().WebServices().Ambiente;
    LerEndereco(RUVeDFeConversao::CodigoParaUF(FcUF), FTpAmb,
                VersaoMDFeToDbl(ConfiguracoesDaFamilia().Geral().VersaoDF));
}

void TMDFeConsulta::DefinirServicoEAction() {
    DefinirServico("MDFeConsulta", "/mdfeConsultaMDF");
}

// Reads the whole answer into this object first and touches a loaded manifest only after the
// status has been accepted. A refused query thus still reports its status and message but changes
// no document.
bool TMDFeConsulta::TratarResposta() {
    LerRetWS({QStringLiteral("mdfeConsultaMDFResult")});
    RUVeMDFe::TRetConsSitMDFe ret(VersaoServico);
    ret.XmlRetorno = RetWS;
    if (!ret.LerXml())
        RespostaIlegivel(ret.Erro());
    lerCabecalhoDaConsulta(ret);
    Msg = FXMotivo;
    FprocInfraSA->nProtDTe = ret.procInfraSA.nProtDTe;
    FprocInfraSA->dhProt = ret.procInfraSA.dhProt;
    const TProcDFe& prot = ret.protMDFe();
    // Starts from a fresh object, so no field of an earlier protocol can show through the assigned
    // one.
    FprotMDFe = std::make_unique<TProcDFe>(VersaoServico, texto::nsAtributo(), QStringLiteral("mdfeProc"),
                                           QStringLiteral("MDFe"));
    FprotMDFe->Assign(prot);

    bool doEvento = false;
    if (ret.procEventoMDFe() && ret.procEventoMDFe()->Count() > 0) {
        FprocEventoMDFe = std::make_unique<RUVeMDFe::TRetEventoMDFeCollection>();
        for (int i = 0; i < ret.procEventoMDFe()->Count(); ++i) {
            const RUVeEventoMDFe::TRetEventoMDFe& origem = ret.procEventoMDFe()->Items(i)->RetEventoMDFe;
            RUVeEventoMDFe::TRetEventoMDFe& copia = FprocEventoMDFe->New()->RetEventoMDFe;
            // Each event is parsed again from its own text into the new collection, because ret is
            // local and disappears when this method returns.
            copia.XmlRetorno = origem.XmlRetorno;
            copia.LerXml();
            copia.XML = origem.XML;
            for (int j = 0; j < origem.retEvento.Count(); ++j) {
                const RUVeEventoMDFe::TRetInfEvento& item = origem.retEvento.Items(j)->RetInfEvento;
                // Only cancellation and closing are passed as the types to look for. The flag
                // stays true once any event has set it, whatever the later ones return.
                if (lerEventoDaConsulta(
                        item, {TRUVeTipoEvento::teCancelamento, TRUVeTipoEvento::teEncerramento}, Msg))
                    doEvento = true;
            }
        }
    }
    // Must follow the event loop, since it needs to know whether an event was found.
    lerProtocoloDaConsulta(doEvento, prot, Msg);
    // Processed and cancelled statuses are accepted, and 132 is added by hand because this method
    // does not rely on either helper for it.
    const bool ok = TRUVeMDFe::cStatProcessado(FcStat) || TRUVeMDFe::cStatCancelado(FcStat) || FcStat == 132;
    if (!ok)
        return false;

    const QString eventos = eventosDaConsulta(RetWS, QStringLiteral("MDFe"));
    // With manifests loaded, only the one whose NumID equals the key is updated; if none matches,
    // the query still succeeds and no file is written. The event-only saving is kept for an empty
    // list.
    if (FManifestos.Count() > 0) {
        for (int i = 0; i < FManifestos.Count(); ++i)
            if (FManifestos.Items(i)->NumID() == FChave) {
                atualizarDocumento(*FManifestos.Items(i), ret, eventos);
                break;
            }
    } else if (ExtrairEventos && ConfiguracoesDaFamilia().Arquivos().SalvarEvento && !eventos.isEmpty()) {
        salvarEventos(eventos);
    }
    return true;
}

// Merges an accepted answer into one loaded manifest. The digest check comes first, so a mismatch
// throws before the manifest is changed.
void TMDFeConsulta::atualizarDocumento(TManifesto& m, const RUVeMDFe::TRetConsSitMDFe& ret,
                                       const QString& eventos) {
    const TProcDFe& prot = ret.protMDFe();
    // A cancelled status, or an answer without protocol XML, updates just cStat below: the
    // protocol, the XML and the files are left alone.
    const bool atualizar = !ret.XMLprotMDFe.isEmpty() && !TRUVeMDFe::cStatCancelado(FcStat);
    // The comparison needs both digests. A manifest with no signature digest, or a protocol
    // without digVal, passes without it.
    if (ConfiguracoesDaFamilia().Geral().ValidarDigest && !prot.digVal.isEmpty() &&
        !m.MDFe().signature().DigestValue.isEmpty() && prot.digVal != m.MDFe().signature().DigestValue)
        throw ERUVeMDFeException(QStringLiteral("DigestValue do documento ") + m.NumID() +
                                 QStringLiteral(" não confere."));
    TProcDFe& proc = m.MDFe().procMDFe();
    proc.cStat = FcStat;
    if (!atualizar)
        return;
    // The manifest keeps its authorisation's number and time: the protocol of a closing or cancellation
    // event is reported in Protocolo, never written into the document's own protocol.
    proc.tpAmb = FTpAmb;
    proc.verAplic = FverAplic;
    proc.chDFe = ret.chMDFe.isEmpty() ? prot.chDFe : ret.chMDFe;
    proc.dhRecbto = prot.dhRecbto;
    proc.nProt = prot.nProt;
    proc.digVal = prot.digVal;
    proc.cStat = FcStat;
    proc.xMotivo = FXMotivo;
    TProcDFe builder(VersaoServico, texto::nsAtributo(), QStringLiteral("mdfeProc"), QStringLiteral("MDFe"));
    builder.XML_DFe = talvex::dfe::semDeclaracao(m.XMLOriginal());
    builder.XML_prot = ret.XMLprotMDFe;
    const QString processado = builder.GerarXML();
    // An empty result means the assembly failed, and the manifest then keeps the XML it had.
    if (!processado.isEmpty())
        m.SetXMLOriginal(processado);
    // Emptied first, so that without events no combined text from an earlier query is saved below.
    FRetDFe.clear();
    if (!eventos.isEmpty())
        FRetDFe = documentoComEventos(QStringLiteral("MDFe"),
                                      texto::conteudo(m.XMLOriginal(), QStringLiteral("mdfeProc")), eventos);

    TArquivosConfMDFe& arq = ConfiguracoesDaFamilia().Arquivos();
    if (!arq.Salvar || (arq.SalvarApenasMDFeProcessados && !m.Processado()))
        return;
    // The folder depends on a date: the manifest's emission when EmissaoPathMDFe is on, otherwise
    // today.
    const QString pasta =
        arq.GetPathMDFe(arq.EmissaoPathMDFe ? m.MDFe().Ide.dhEmi : QDateTime::currentDateTime(),
                        m.MDFe().Emit.CNPJCPF, m.MDFe().Emit.IE);
    if (!FRetDFe.isEmpty())
        Dono()->Gravar(FChave + QStringLiteral("-MDFeDFe.xml"), FRetDFe.toUtf8(), pasta);
    // The file the manifest came from is refreshed only if it still exists. GravarXML then runs
    // when the calculated name differs from it, or when nothing was refreshed.
    QString regravado;
    if (!m.NomeArq().isEmpty() && QFileInfo::exists(m.NomeArq())) {
        Dono()->Gravar(m.NomeArq(), m.XMLOriginal().toUtf8());
        regravado = m.NomeArq();
    }
    if (regravado != m.CalcularNomeArquivoCompleto())
        m.GravarXML();
    if (ExtrairEventos && !eventos.isEmpty())
        salvarEventos(eventos);
}

// Takes its text by value because the loop consumes it, cutting one procEventoMDFe off the front
// each time round.
void TMDFeConsulta::salvarEventos(QString eventos) {
    TArquivosConfMDFe& arq = ConfiguracoesDaFamilia().Arquivos();
    const QString fecha = QStringLiteral("</procEventoMDFe>");
    while (!eventos.isEmpty()) {
        const qsizetype ini = eventos.indexOf(QLatin1String("<procEventoMDFe"));
        const qsizetype fim = ini < 0 ? -1 : eventos.indexOf(fecha, ini);
        // An event without its closing tag ends the loop. This also guarantees an end, since
        // otherwise each round shortens the text.
        if (fim < 0)
            break;
        const QString evento = eventos.mid(ini, fim + fecha.size() - ini);
        eventos = eventos.mid(fim + fecha.size()).trimmed();
        // The wrapper is written anew so that every saved file carries the version and namespace.
        // Inside this statement "texto::" still means the namespace, because a name before "::" is
        // never looked up as a variable.
        const QString texto = QStringLiteral("<procEventoMDFe versao=\"") + Fversao + QStringLiteral("\" ") +
                              texto::nsAtributo() + QLatin1Char('>') +
                              texto::conteudo(evento, QStringLiteral("procEventoMDFe")) + fecha;
        // Only the 52 digits of type, key and sequence name a file; anything else the answer wrote there
        // stays out of the name.
        const qsizetype id = texto.indexOf(QLatin1String("Id="));
        // From "Id=" the digits start 6 characters on: 3 for "Id=", 1 for the quote and 2 for the
        // letters ID.
        QString nome = id < 0 ? QString() : texto.mid(id + 6, 52);
        if (nome.size() != 52 || talvex::dfe::onlyDigits(nome) != nome) {
            if (id >= 0)
                FazerLog(QStringLiteral(
                             "Evento com identificador inválido na resposta: gravado com a data e hora."),
                         false);
            nome = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
        }
        bool ok = false;
        const TRUVeTipoEvento tipo =
            StrToTpEventoMDFe(ok, texto::conteudo(texto, QStringLiteral("tpEvento")).trimmed());
        // Only the first ten characters are read, so 2024-05-03T10:00:00-03:00 gives 2024-05-03
        // with no time zone shift.
        const QDate data =
            QDate::fromString(texto::conteudo(texto, QStringLiteral("dhEvento")).left(10), Qt::ISODate);
        // An event carries the author's CNPJ or CPF; whichever is present goes into the folder
        // path.
        QString cnpj = texto::conteudo(texto, QStringLiteral("CNPJ"));
        if (cnpj.isEmpty())
            cnpj = texto::conteudo(texto, QStringLiteral("CPF"));
        if (arq.SalvarEvento && !texto.isEmpty())
            Dono()->Gravar(nome + QStringLiteral("-procEventoMDFe.xml"), texto.toUtf8(),
                           arq.GetPathEvento(ok ? tipo : TRUVeTipoEvento::teNaoMapeado,
                                             talvex::dfe::onlyDigits(cnpj), QString(),
                                             QDateTime(data, QTime())));
        if (eventos.startsWith(QLatin1String("<procInfraSA")))
            break;
    }
}

// FprotMDFe is never null here, because the constructor calls Clear, which creates it.
QString TMDFeConsulta::GerarMsgLog() {
    return msgLogConsulta(FChave, FprotMDFe->digVal);
}

// --- manifests not closed ---

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TRUVeMDFe* AOwner)
    : TMDFeWebService(AOwner, {"TMDFeConsultaMDFeNaoEnc", TStatusRUVeMDFe::stMDFeConsulta,
                               TLayOutMDFe::LayMDFeConsNaoEnc, "ped-cons", "cons"}) {
    Clear();
}

TMDFeConsultaMDFeNaoEnc::~TMDFeConsultaMDFeNaoEnc() = default;

void TMDFeConsultaMDFeNaoEnc::Clear() {
    TMDFeWebService::Clear();
    // Each call answers for itself: nothing of a previous answer survives a failed one.
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    cStat = 0;
    if (FPConfiguracoes) {
        tpAmb = ConfiguracoesDaFamilia().WebServices().Ambiente;
        cUF = ConfiguracoesDaFamilia().WebServices().UFCodigo();
    }
    // TratarResposta appends to FInfMDFe, so without this new collection a second query would list
    // the first one's manifests again.
    FInfMDFe = std::make_unique<RUVeMDFe::TRetInfMDFeCollection>();
    FRetorno = std::make_unique<RUVeMDFe::TRetConsMDFeNaoEnc>();
}

void TMDFeConsultaMDFeNaoEnc::DefinirServicoEAction() {
    DefinirServico("MDFeConsNaoEnc", "/mdfeConsNaoEnc");
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
    TConsMDFeNaoEnc cons;
    cons.tpAmb = ConfiguracoesDaFamilia().WebServices().Ambiente;
    // A formatted number is accepted from the caller: 12.345.678/0001-95 is sent as
    // 12345678000195.
    cons.CNPJCPF = talvex::dfe::onlyDigits(CNPJCPF);
    cons.Versao = VersaoServico;
    DadosMsg = cons.GerarXML();
}

// Keeps the answer twice: whole in FRetorno, and flattened into the fields and FInfMDFe, which
// holds a key and a protocol number per manifest.
bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
    LerRetWS({QStringLiteral("mdfeConsNaoEncResult")});
    FRetorno = std::make_unique<RUVeMDFe::TRetConsMDFeNaoEnc>();
    FRetorno->XmlRetorno = RetWS;
    if (!FRetorno->LerXml())
        RespostaIlegivel(FRetorno->Erro());
    versao = FRetorno->versao;
    tpAmb = FRetorno->tpAmb;
    verAplic = FRetorno->verAplic;
    cStat = FRetorno->cStat;
    xMotivo = FRetorno->xMotivo;
    cUF = FRetorno->cUF;
    Msg = xMotivo;
    // The list pointer may be null, in which case FInfMDFe receives no items.
    if (const RUVeMDFe::TRetInfMDFeCollection* lista = FRetorno->InfMDFe())
        for (int i = 0; i < lista->Count(); ++i) {
            RUVeMDFe::TRetInfMDFeCollectionItem* novo = FInfMDFe->New();
            novo->chMDFe = lista->Items(i)->chMDFe;
            novo->nProt = lista->Items(i)->nProt;
        }
    // Two statuses count as success, independently of how many manifests were listed.
    return cStat == 111 || cStat == 112;
}

QString TMDFeConsultaMDFeNaoEnc::GerarMsgLog() {
    return QStringLiteral("Versão Layout: ") + versao + texto::fimLinha() + QStringLiteral("Ambiente: ") +
           RUVeDFeConversao::TpAmbToStr(tpAmb) + texto::fimLinha() + QStringLiteral("Versão Aplicativo: ") +
           verAplic + texto::fimLinha() + QStringLiteral("Status Código: ") + QString::number(cStat) +
           texto::fimLinha() + QStringLiteral("Status Descrição: ") + xMotivo + texto::fimLinha() +
           QStringLiteral("UF: ") + RUVeDFeConversao::CodigoParaUF(cUF) + texto::fimLinha();
}

QString TMDFeConsultaMDFeNaoEnc::GerarMsgErro(const std::exception&) {
    return QStringLiteral(
        "WebService Consulta MDF-e nao Encerradas:\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace RUVeMDFeWebServices
