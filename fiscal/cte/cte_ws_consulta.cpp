/*
 * Queries one CT-e by its access key and voids ranges of numbers, each operation supplying its
 * address, service name and answer handling to the shared web-service base. In the query, the key
 * picks the model and state, and the answer is parsed into FRetorno and its protocol copied into
 * FprotCTe. A cancellation or event is weighed in before the final status decides whether a loaded
 * document is updated. Voiding refuses layout 4.00 and keeps a result only when the status is 102.
 */
#include "fiscal/cte/cte_ws_consulta.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/cte/cte_ws_recepcao.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/resposta_soap.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QRegularExpression>

using namespace RUVeCTeConversao;
using talvex::dfe::onlyDigits;

namespace {

// The two contingency emission forms replace the state's own section whatever the key says;
// otherwise the code decides, so 35 gives SP.
QString secaoDaEmissao(const TConfiguracoesCTe& c, int cUF) {
    if (c.Geral().FormaEmissao == TRUVeTipoEmissao::teSVCRS)
        return QStringLiteral("SVC-RS");
    if (c.Geral().FormaEmissao == TRUVeTipoEmissao::teSVCSP)
        return QStringLiteral("SVC-SP");
    return RUVeDFeConversao::CodigoParaUF(cUF);
}

} // namespace

// --- query by key ---

TCTeConsulta::TCTeConsulta(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos)
    : ServicoDeConsulta(AOwner, {"TCTeConsulta", TStatusRUVeCTe::stCTeConsulta, TLayOutCTe::LayCTeConsulta}),
      FConhecimentos(AConhecimentos) {
    // Creates FprotCTe, which TratarResposta, atualizarDocumento and GerarMsgLog dereference
    // without a null check.
    Clear();
}

TCTeConsulta::~TCTeConsulta() = default;

void TCTeConsulta::Clear() {
    ServicoDeConsulta::Clear();
    FprotCTe = std::make_unique<RUVeCTe::TProcCTe>();
    FretCancCTe = RUVeCTe::TRetCancCTe();
    FRetorno.reset();
}

// Falls back to FSemEventos before an answer is read, after Clear, or when the answer has no event
// collection, so callers always get a valid reference.
const RUVeCTe::TRetEventoCTeCollection& TCTeConsulta::procEventoCTe() const {
    return FRetorno && FRetorno->procEventoCTe() ? *FRetorno->procEventoCTe() : FSemEventos;
}

void TCTeConsulta::SetCTeChave(const QString& AValue) {
    definirChave<ERUVeCTeException>(AValue, onlyDigits, RUVeDFeUtil::ValidarChave);
}

void TCTeConsulta::DefinirURL() {
    AplicarRegraCabecalho();
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    // In the 44-digit key the model follows the state (2), year and month (4) and CNPJ (14), hence
    // offset 20: 57 there is a CT-e, 67 a CT-e OS. A key that gives no known model falls back to
    // the configured one.
    TModeloCTe modelo = StrToModeloCTe(ok, FChave.mid(20, 2));
    if (!ok)
        modelo = ConfiguracoesDaFamilia().Geral().ModeloDF();
    // Kept in the object because atualizarDocumento later tests it for Mato Grosso (51).
    FcUF = FChave.left(2).toInt();
    // The first loaded document sets the environment, even if the key belongs to another one in
    // the list.
    FTpAmb = FConhecimentos.Count() > 0 ? FConhecimentos.Items(0)->CTe().ide->tpAmb
                                        : ConfiguracoesDaFamilia().WebServices().Ambiente;
    LerEndereco(modelo, secaoDaEmissao(ConfiguracoesDaFamilia(), FcUF), VersaoCTeToDbl(VersaoDF()));
}

// Only the service name changes with the layout; the action suffix is the same for both.
void TCTeConsulta::DefinirServicoEAction() {
    Servico = ObterNameSpaceWsdl() + (VersaoDF() == TVersaoCTe::ve400 ? QStringLiteral("CTeConsultaV4")
                                                                      : QStringLiteral("CteConsulta"));
    SoapAction = Servico + QStringLiteral("/cteConsultaCT");
}

bool TCTeConsulta::TratarResposta() {
    LerRetWS({QStringLiteral("cteConsultaCTResult")});
    // Held as a member, not a local, because procEventoCTe hands out a reference into it after
    // this method returns.
    FRetorno = std::make_unique<RUVeCTe::TRetConsSitCTe>(VersaoServico);
    RUVeCTe::TRetConsSitCTe& ret = *FRetorno;
    ret.XmlRetorno = RetWS;
    if (!ret.LerXml())
        RespostaIlegivel();
    lerCabecalhoDaConsulta(ret);
    FDhRecbto = ret.dhRecbto;
    Msg = FXMotivo;

    // The flag starts from the answer's own cancellation group and can only be raised by the
    // events below, never lowered. It must be complete before lerProtocoloDaConsulta receives it.
    bool cancelamento = lerCancelamentoDaConsulta(ret.retCancCTe);
    if (cancelamento)
        FretCancCTe = ret.retCancCTe;
    const TProcDFe& p = ret.protCTe();
    RUVeCTe::TProcCTe& prot = *FprotCTe;
    prot.PathCTe = p.PathDFe;
    prot.PathRetConsReciCTe = p.PathRetConsReciDFe;
    prot.PathRetConsSitCTe = p.PathRetConsSitDFe;
    talvex::dfe::copiarProtocolo(prot, &RUVeCTe::TProcCTe::chCTe, p, p.tpAmb, p.verAplic);
    prot.Id = p.Id;
    // A query without a key adopts the one in the protocol, which the search for the loaded
    // document below compares with.
    if (FChave.isEmpty())
        FChave = onlyDigits(p.chDFe);
    // The date in the answer's header wins; the protocol's is used only when that one is missing
    // or invalid.
    if (!FDhRecbto.isValid())
        FDhRecbto = p.dhRecbto;

    if (const RUVeCTe::TRetEventoCTeCollection* eventos = ret.procEventoCTe()) {
        for (int i = 0; i < eventos->Count(); ++i) {
            const RUVeEventoCTe::TRetEventoCTe& e = (*eventos)[i]->RetEventoCTe;
            for (int j = 0; j < e.retEvento.Count(); ++j) {
                const RUVeEventoCTe::TRetInfEvento& r = e.retEvento[j]->RetInfEvento;
                if (lerEventoDaConsulta(r, {TRUVeTipoEvento::teCancelamento}, Msg))
                    cancelamento = true;
            }
        }
    }
    lerProtocoloDaConsulta(cancelamento, p, Msg);

    // Tested after the cancellation, events and protocol have been read. With any other status the
    // method stops here and neither documents nor event files are touched.
    const bool resultado = TRUVeCTe::cStatProcessado(FcStat) || TRUVeCTe::cStatCancelado(FcStat);
    if (!resultado)
        return false;
    if (FConhecimentos.Count() > 0) {
        // Only the first document whose number equals the key is updated. When none matches, the
        // query still succeeds, but nothing is written.
        for (int i = 0; i < FConhecimentos.Count(); ++i) {
            if (FConhecimentos.Items(i)->NumID() != FChave)
                continue;
            atualizarDocumento(*FConhecimentos.Items(i), ret);
            break;
        }
    } else if (ExtrairEventos && ConfiguracoesDaFamilia().Arquivos().SalvarEvento &&
               RetWS.contains(QLatin1String("procEventoCTe"))) {
        SalvarEventos(Fversao);
    }
    return true;
}

void TCTeConsulta::atualizarDocumento(Conhecimento& ADoc, const RUVeCTe::TRetConsSitCTe& ARet) {
    const RUVeCTe::TProcCTe& prot = *FprotCTe;
    // Mato Grosso answers a cancelled CT-e with a protocol of 101, which still rebuilds the document; an
    // answer without a protocol has nothing to rebuild it from.
    const bool atualizar = !ARet.XMLprotCTe.isEmpty() &&
                           (!TRUVeCTe::cStatCancelado(prot.cStat) || (FcUF == 51 && FcStat == 101));
    // Compared before the protocol fields below are overwritten.
    talvex::cte::conferirDigest(*Dono(), ADoc, prot.digVal);
    RUVeCTe::TProcCTe& proc = *ADoc.CTe().procCTe;
    // Copied even when the rest is not: a cancelled CT-e outside Mato Grosso takes the new status
    // while its nProt and dhRecbto stay those of the authorisation.
    proc.cStat = prot.cStat;
    if (atualizar) {
        // The document keeps its authorisation's protocol and date; a cancellation stays with the query.
        proc.Id = prot.Id;
        proc.digVal = prot.digVal;
        proc.xMotivo = prot.xMotivo;
        // Environment and application version come from the query's own fields, not from the
        // protocol.
        proc.tpAmb = FTpAmb;
        proc.verAplic = FverAplic;
        proc.chCTe = ARet.chCTe.isEmpty() ? prot.chCTe : ARet.chCTe;
        proc.dhRecbto = prot.dhRecbto;
        proc.nProt = prot.nProt;
        talvex::cte::processarDocumento(*Dono(), *this, ADoc, ARet.XMLprotCTe, VersaoServico);

        // Emptied first, so an answer without events leaves it empty and the test before Gravar
        // skips the combined file.
        FRetDFe.clear();
        const QString eventos = eventosDaConsulta(RetWS, QStringLiteral("CTe"));
        if (!eventos.isEmpty()) {
            // The dot has to match line breaks too, or a document spread over several lines would
            // not be captured. Being static, the expression is built once.
            static const QRegularExpression cteProc(QStringLiteral("<cteProc[^>]*>(.*)</cteProc>"),
                                                    QRegularExpression::DotMatchesEverythingOption);
            FRetDFe = documentoComEventos(QStringLiteral("CTe"),
                                          cteProc.match(ADoc.XMLOriginal()).captured(1), eventos);
        }
        TArquivosConfCTe& a = ConfiguracoesDaFamilia().Arquivos();
        if (a.Salvar && (!a.SalvarApenasCTeProcessados || ADoc.Processado()) && !FRetDFe.isEmpty()) {
            const RUVeCTe::TCTe& d = ADoc.CTe();
            // The folder is dated by the document's issue or by today, as configured.
            const QString pasta = a.GetPathCTe(a.EmissaoPathCTe ? d.ide->dhEmi : QDateTime::currentDateTime(),
                                               d.Emit->CNPJ, d.Emit->IE);
            Dono()->Gravar(FChave + QStringLiteral("-CTeDFe.xml"), FRetDFe.toUtf8(), pasta);
        }
    }
    if (ExtrairEventos)
        SalvarEventos(Fversao);
}

void TCTeConsulta::SalvarEventos(const QString& AVersao) {
    TArquivosConfCTe& a = ConfiguracoesDaFamilia().Arquivos();
    // Written again by the XML model: the signature keeps its namespace and its prefix.
    const QStringList eventos = talvex::dfe::elementosSerializados(RetWS, QStringLiteral("procEventoCTe"));
    // The Id holds the event type (6 digits), the key (44) and the sequence number, which grew
    // from 2 digits to 3 in 4.00: 6 + 44 + 2 = 52, 6 + 44 + 3 = 53. The closing quote in the
    // pattern makes the length exact.
    const int digitosId = AVersao.toDouble() >= 4 ? 53 : 52;
    const QRegularExpression id(QStringLiteral("Id\\s*=\\s*[\"']ID([0-9]{%1})[\"']").arg(digitosId));
    for (const QString& texto : eventos) {
        // The setting is tested here because atualizarDocumento calls this method after checking
        // only ExtrairEventos.
        if (texto.isEmpty() || !a.SalvarEvento)
            continue;
        // Only the digits of an event Id of that length make a name; anything else the time stamp.
        const auto m = id.match(texto);
        const QString nome = m.hasMatch()
                                 ? m.captured(1)
                                 : QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
        // Parsed only to find the folder from the event's type, author and date; the file receives
        // the text itself.
        RUVeEventoCTe::TRetEventoCTe leitor;
        leitor.XmlRetorno = texto;
        leitor.LerXml();
        const QString autor = onlyDigits(leitor.InfEvento.CNPJ);
        const QString pasta =
            QDir(a.GetPathEvento(leitor.InfEvento.tpEvento, autor, QString(), leitor.InfEvento.dhEvento))
                .absolutePath();
        Dono()->Gravar(nome + QStringLiteral("-procEventoCTe.xml"), texto.toUtf8(), pasta);
    }
}

QString TCTeConsulta::GerarMsgLog() {
    return msgLogConsulta(FChave, FprotCTe->digVal);
}

// --- voiding ---

TCTeInutilizacao::TCTeInutilizacao(TRUVeCTe* AOwner)
    : ServicoDeInutilizacao(
          AOwner, {"TCTeInutilizacao", TStatusRUVeCTe::stCTeInutilizacao, TLayOutCTe::LayCTeInutilizacao},
          "do Conhecimento Eletronico", false) {}

void TCTeInutilizacao::DefinirURL() {
    AplicarRegraCabecalho();
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    // The model comes from the caller's number, so an unknown one raises an error instead of
    // falling back to the configuration as the query does. The section is the configured state's,
    // with no contingency choice.
    const TModeloCTe modelo = StrToModeloCTe(ok, QString::number(Modelo));
    if (!ok)
        throw ERUVeCTeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
    LerEndereco(modelo, ConfiguracoesDaFamilia().WebServices().UF(), VersaoCTeToDbl(VersaoDF()));
}

void TCTeInutilizacao::DefinirServicoEAction() {
    Servico = ObterNameSpaceWsdl() + QStringLiteral("CteInutilizacao");
    SoapAction = Servico + QStringLiteral("/cteInutilizacaoCT");
}

void TCTeInutilizacao::DefinirDadosMsg() {
    // Stops before a request is built or signed.
    if (VersaoDF() == TVersaoCTe::ve400)
        throw ERUVeCTeException(
            QStringLiteral("A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado."));
    RUVeCTe::TinutCTe pedido;
    preencherPedido(pedido, ConfiguracoesDaFamilia().WebServices().Ambiente,
                    ConfiguracoesDaFamilia().WebServices().UFCodigo());
    // The range has to be in place before GerarXML, since the signature covers the text generated
    // there and a later change would invalidate it.
    pedido.nCTIni = NumeroInicial;
    pedido.nCTFin = NumeroFinal;
    pedido.GerarXML();
    AssinarXML(pedido.XML(), QStringLiteral("inutCTe"), QStringLiteral("infInut"),
               QStringLiteral("Falha ao assinar Inutilização de numeração."));
    FID = pedido.ID;
}

bool TCTeInutilizacao::TratarResposta() {
    // Read as it came: escaped text in the answer stays text.
    LerRetWS({QStringLiteral("cteInutilizacaoCTResult")});
    RUVeCTe::TRetInutCTe ret;
    ret.XmlRetorno = RetWS;
    if (!ret.LerXml())
        RespostaIlegivel();
    lerInutilizacao(ret);
    Msg = FxMotivo;
    // Only a granted voiding is kept: a refused one (682 among them) leaves no file behind.
    if (FcStat != 102)
        return false;
    // Today's date chooses the folder, and the CNPJ takes part only when files are separated by
    // it; otherwise an empty string is passed.
    TArquivosConfCTe& a = ConfiguracoesDaFamilia().Arquivos();
    guardarProcessado(QStringLiteral("procInutCTe"), DadosMsg, RetWS,
                      a.GetPathInu(QDateTime::currentDateTime(), a.SepararPorCNPJ ? CNPJ : QString()),
                      QStringLiteral("procInutCTe"), a.Salvar);
    return true;
}
