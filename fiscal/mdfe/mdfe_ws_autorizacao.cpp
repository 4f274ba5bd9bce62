/*
 * Sends one manifest compressed and Base64-encoded, reads the answer and turns an accepted
 * protocol into a processed manifest in memory and, when configured, on disk. PrepararServico
 * fixes the version that DefinirEnderecoDoLote later uses, so preparation must come before the
 * address. An immediate answer goes from TratarResposta to AplicarProtocolo; the protocols found
 * through a receipt go through TratarProtocolos, which hands those with status 100 to the same
 * AplicarProtocolo. Manifests are matched to protocols by the digits of their key, and a confirmed
 * one is shielded from a later result that is not a processed status.
 */
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/mdfe/mdfe_ws_texto.h"
#include "fiscal/mdfe/ret_cons_mdfe.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_util.h"

#include <QFileInfo>

using namespace RUVeMDFeConversao;

// Authorisation of one manifest: the synchronous sending, the polling of a receipt and the query by
// receipt, which share the outcome values and the writing back of an authorising protocol.

namespace RUVeMDFeWebServices {

namespace {

const QString kAmbienteDiferente = QStringLiteral(
    "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");

// Strips the key sought down to its digits but compares NumID as it stands: "MDFe" followed by 44
// digits finds the manifest whose NumID is those 44 digits. The first match wins, and callers must
// test for nullptr.
TManifesto* manifestoDaChave(TManifestos& AManifestos, const QString& AChave) {
    const QString chave = talvex::dfe::onlyDigits(AChave);
    for (int i = 0; i < AManifestos.Count(); ++i)
        if (AManifestos.Items(i)->NumID() == chave)
            return AManifestos.Items(i);
    return nullptr;
}

} // namespace

// --- what the sending and its receipt share ---

TMDFeServicoLote::TMDFeServicoLote(TRUVeMDFe* AOwner, TManifestos& AManifestos, const Identidade& AIdentidade)
    : ServicoDoLote(AOwner, AIdentidade), FManifestos(AManifestos) {}

// Carries over the outcome only. The manifest list, the layout and FVersaoLote stay as they are in
// the receiving service, so a new outcome field has to be added here or it is lost between sending
// and receipt.
void TMDFeServicoLote::CopiarResultado(const TMDFeServicoLote& AOutro) {
    FTpAmb = AOutro.FTpAmb;
    FverAplic = AOutro.FverAplic;
    FcStat = AOutro.FcStat;
    FxMotivo = AOutro.FxMotivo;
    FcUF = AOutro.FcUF;
    Msg = AOutro.Msg;
    FRecibo = AOutro.FRecibo;
    FProtocolo = AOutro.FProtocolo;
}

// The first manifest's own version takes precedence over the configured one, which serves only for
// an empty list. FVersaoLote must be set before DefinirEnderecoDoLote reads it.
void TMDFeServicoLote::PrepararServico() {
    FVersaoLote = FManifestos.Count() > 0 ? FManifestos.Items(0)->MDFe().infMDFe.versao
                                          : VersaoMDFeToDbl(ConfiguracoesDaFamilia().Geral().VersaoDF);
    TMDFeWebService::PrepararServico();
}

// The first manifest decides the state, while the environment sent is the configured one. They
// must agree on tpAmb, or a manifest made for one environment would go to the other's address.
void TMDFeServicoLote::DefinirEnderecoDoLote(TLayOutMDFe ALayout) {
    const TConfiguracoesMDFe& c = ConfiguracoesDaFamilia();
    FcUF = c.WebServices().UFCodigo();
    if (FManifestos.Count() > 0) {
        const RUVeMDFe::TMDFe& d = FManifestos.Items(0)->MDFe();
        FcUF = d.Ide.cUF;
        if (d.Ide.tpAmb != c.WebServices().Ambiente)
            GerarException(kAmbienteDiferente);
    }
    FPLayout = ALayout;
    FTpAmb = c.WebServices().Ambiente;
    LerEndereco(RUVeDFeConversao::CodigoParaUF(FcUF), FTpAmb, FVersaoLote);
}

// Takes a protocol into its manifest in a fixed order: find the manifest, compare the digest,
// store the protocol, rebuild the processed XML, then write the files. An empty digVal skips the
// digest comparison.
void TMDFeServicoLote::AplicarProtocolo(const TProcDFe& AProt, const QString& AXMLProt,
                                        TRUVeTipoAmbiente AtpAmb, const QString& AverAplic) {
    TManifesto* m = manifestoDaChave(FManifestos, AProt.chDFe);
    if (!m)
        // An answer for a key this list does not hold is another manifest's: nothing of it is taken.
        throw ERUVeMDFeException(QStringLiteral("Protocolo recebido para a chave ") +
                                 talvex::dfe::onlyDigits(AProt.chDFe) +
                                 QStringLiteral(", que não pertence a nenhum MDF-e enviado"));
    // The digest is Base64: letter case is part of its value.
    if (ConfiguracoesDaFamilia().Geral().ValidarDigest && !AProt.digVal.isEmpty() &&
        AProt.digVal != m->MDFe().signature().DigestValue)
        throw ERUVeMDFeException(QStringLiteral("DigestValue do documento ") + m->NumID() +
                                 QStringLiteral(" não confere."));
    // Nothing is written to the manifest before this point, so a protocol refused for its key or
    // its digest leaves it as it was.
    TProcDFe& proc = m->MDFe().procMDFe();
    talvex::dfe::copiarProtocolo(proc, &TProcDFe::chDFe, AProt, AtpAmb, AverAplic);
    proc.XML_prot = AXMLProt;

    TProcDFe builder(VersaoServico, texto::nsAtributo(), QStringLiteral("mdfeProc"), QStringLiteral("MDFe"));
    // The signed XML is placed inside mdfeProc, and XML allows a declaration only at the very
    // start of a document, so it is cut off first.
    builder.XML_DFe = talvex::dfe::semDeclaracao(m->XMLAssinado());
    builder.XML_prot = AXMLProt;
    const QString processado = builder.GerarXML();
    // Tested before SetXMLOriginal so that a failed assembly cannot replace the manifest's text
    // with an empty one.
    if (processado.isEmpty())
        throw ERUVeMDFeException(QStringLiteral("Não foi possível montar o MDF-e processado ") + m->NumID());
    m->SetXMLOriginal(processado);

    const TArquivosConfMDFe& arq = ConfiguracoesDaFamilia().Arquivos();
    // Processado is asked only now, with the new protocol already stored in the manifest.
    if (!arq.Salvar || (arq.SalvarApenasMDFeProcessados && !m->Processado()))
        return;
    // Remembers which file was refreshed. A manifest loaded from one path whose calculated name is
    // another is written to both; when the two names are equal, the second write is skipped.
    QString regravado;
    if (!m->NomeArq().isEmpty() && QFileInfo::exists(m->NomeArq())) {
        Dono()->Gravar(m->NomeArq(), m->XMLOriginal().toUtf8());
        regravado = m->NomeArq();
    }
    if (regravado != m->CalcularNomeArquivoCompleto())
        m->GravarXML();
}

// --- sending ---

TMDFeRecepcao::TMDFeRecepcao(TRUVeMDFe* AOwner, TManifestos& AManifestos)
    : EnvioDoLote({"TMDFeRecepcao", TStatusRUVeMDFe::stMDFeRecepcao, TLayOutMDFe::LayMDFeRecepcao}, AOwner,
                  AManifestos) {}

TMDFeRecepcao::~TMDFeRecepcao() = default;

// Set on every preparation, so a value of Sincrono left by the caller does not survive into the
// sending.
void TMDFeRecepcao::PrepararServico() {
    Sincrono = true;
    TMDFeServicoLote::PrepararServico();
}

// The address is looked up under the synchronous layout, not under the LayMDFeRecepcao given in
// the constructor.
void TMDFeRecepcao::DefinirURL() {
    DefinirEnderecoDoLote(TLayOutMDFe::LayMDFeRecepcaoSinc);
}

void TMDFeRecepcao::DefinirServicoEAction() {
    DefinirServico("MDFeRecepcaoSinc", "/mdfeRecepcao");
}

// Cuts the MDFe element out of the signed XML, keeps it readable in FMsgUnZip and puts its
// compressed Base64 form in DadosMsg. More than one manifest is refused; an empty list leaves
// FMsgUnZip empty.
void TMDFeRecepcao::DefinirDadosMsg() {
    if (FManifestos.Count() > 1)
        GerarException(QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(FManifestos.Count()));
    FMsgUnZip.clear();
    if (FManifestos.Count() == 1) {
        TManifesto& m = *FManifestos.Items(0);
        const QString assinado = m.XMLAssinado();
        const qsizetype inicio = assinado.indexOf(QLatin1String("<MDFe"));
        const qsizetype fim = inicio < 0 ? -1 : assinado.indexOf(QLatin1String("</MDFe>"), inicio);
        if (fim < 0)
            throw ERUVeMDFeException(QStringLiteral("MDFe não encontrado no XML do manifesto ") + m.NumID());
        // The 7 is the length of the closing tag "</MDFe>", so the slice ends just after it.
        // Whatever surrounds the element, such as a declaration, is left out.
        FMsgUnZip = assinado.mid(inicio, fim + 7 - inicio);
    }
    DadosMsg = QString::fromLatin1(DFeCompactarGzip(FMsgUnZip.toUtf8()).toBase64());
    // The limit applies to the text really sent, after compression and Base64, not to the XML in
    // FMsgUnZip. Exactly 2097152 characters, which is 2048 times 1024, still pass.
    if (DadosMsg.size() > 2097152)
        GerarException(QStringLiteral("Tamanho do XML de Dados superior a 2048 Kbytes. Tamanho atual: ") +
                       QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    // TratarResposta tests for a receipt, and one left from an earlier sending must not pass for
    // this one's.
    FRecibo.clear();
}

// Tells the two kinds of answer apart by the presence of infRec. With it, success means status 103
// and a receipt number; without it, the answer must already hold the protocol.
bool TMDFeRecepcao::TratarResposta() {
    LerRetWS({QStringLiteral("mdfeRecepcaoLoteResult"), QStringLiteral("mdfeRecepcaoResult")});
    if (RetWS.contains(QLatin1String("infRec"))) {
        // Taken for later processing: the receipt to poll.
        lerEnvio(FRetornoEnvio);
        return FcStat == 103 && !Recibo().isEmpty();
    }
    // The situation reader takes the answer under its own root name; the text is otherwise read as it came.
    QString texto = RetWS;
    // Both the opening and the closing tag change, and only in this copy: RetWS keeps the answer
    // as received.
    texto.replace(QLatin1String("retMDFe"), QLatin1String("retConsSitMDFe"), Qt::CaseInsensitive);
    RUVeMDFe::TRetConsSitMDFe& ret = novoRetornoSincrono();
    ret.XmlRetorno = texto;
    if (!ret.LerXml())
        RespostaIlegivel(ret.Erro());
    const TProcDFe& prot = ret.protMDFe();
    lerSincrono(ret, prot);
    FChave = ret.chMDFe.isEmpty() ? prot.chDFe : ret.chMDFe;
    // The answer and the protocol inside it have separate statuses and both must agree. An answer
    // of 100 around a protocol that is not a processed one returns false, with the manifest
    // untouched.
    if (ret.cStat != 100 || !TRUVeMDFe::cStatProcessado(prot.cStat))
        return false;
    AplicarProtocolo(prot, ret.XMLprotMDFe, ret.tpAmb, ret.verAplic);
    FProtocolo = prot.nProt;
    return true;
}

QString TMDFeRecepcao::GerarPrefixoArquivo() {
    return prefixoDoEnvio(*this, false, Lote(), Recibo());
}

QString TMDFeRecepcao::GerarMsgLog() {
    return msgLogSincrono(FcStat, FxMotivo, QStringLiteral("chMDFe"), FChave);
}

// --- receipt ---

TMDFeConsultaRecibo::TMDFeConsultaRecibo(TRUVeMDFe* AOwner, TManifestos& AManifestos,
                                         const Identidade& AIdentidade)
    : ConsultaDoRecibo("MDFe", {"mdfeRetRecepcaoResult"}, AOwner, AManifestos, AIdentidade) {}

TMDFeConsultaRecibo::~TMDFeConsultaRecibo() = default;

void TMDFeConsultaRecibo::DefinirURL() {
    DefinirEnderecoDoLote(TLayOutMDFe::LayMDFeRetRecepcao);
}

void TMDFeConsultaRecibo::DefinirServicoEAction() {
    DefinirServico("MDFeRetRecepcao", "/mdfeRetRecepcao");
}

TMDFeRetRecepcao::TMDFeRetRecepcao(TRUVeMDFe* AOwner, TManifestos& AManifestos)
    : RetornoDoLote(
          AOwner, AManifestos,
          {"TMDFeRetRecepcao", TStatusRUVeMDFe::stMDFeRetRecepcao, TLayOutMDFe::LayMDFeRetRecepcao}) {}

void TMDFeRetRecepcao::Clear() {
    RetornoDoLote::Clear();
    FProtocolo.clear();
    FChave.clear();
}

// A key outside the list is ignored, and a confirmed manifest keeps its protocol.
void TMDFeRetRecepcao::desfazerProtocolo(const QString& AChave) {
    TManifesto* m = manifestoDaChave(FManifestos, AChave);
    if (!m || m->Confirmado())
        return;
    talvex::dfe::desfazerProtocoloDoDocumento(m->MDFe().procMDFe(), &TProcDFe::chDFe);
}

// Works in two passes: every protocol is first stored in its manifest, then the manifests are gone
// through to list in Msg those not confirmed. Unlike AplicarProtocolo, it skips a key that is not
// in the list instead of throwing.
bool TMDFeRetRecepcao::TratarProtocolos(TProtDFeCollection& protocolos) {
    for (int p = 0; p < protocolos.Count(); ++p) {
        const TProtDFeCollectionItem& item = *protocolos.Items(p);
        TManifesto* m = manifestoDaChave(FManifestos, item.chDFe);
        // A manifest already authorised keeps its protocol.
        if (!m || (m->Confirmado() && !TRUVeMDFe::cStatProcessado(item.cStat)))
            continue;
        if (item.cStat == 100) {
            // AplicarProtocolo takes a TProcDFe, so the collection item's fields are moved into
            // one; environment and application version travel as separate arguments.
            TProcDFe prot(VersaoServico, texto::nsAtributo(), QStringLiteral("mdfeProc"),
                          QStringLiteral("MDFe"));
            prot.chDFe = item.chDFe;
            prot.dhRecbto = item.dhRecbto;
            prot.nProt = item.nProt;
            prot.digVal = item.digVal;
            prot.cStat = item.cStat;
            prot.xMotivo = item.xMotivo;
            AplicarProtocolo(prot, item.XMLprotDFe, item.tpAmb, item.verAplic);
            continue;
        }
        // Repeated here because only status 100 passes through AplicarProtocolo, which has its own
        // digest check.
        if (ConfiguracoesDaFamilia().Geral().ValidarDigest && !item.digVal.isEmpty() &&
            item.digVal != m->MDFe().signature().DigestValue)
            throw ERUVeMDFeException(QStringLiteral("DigestValue do documento ") + m->NumID() +
                                     QStringLiteral(" não confere."));
        // For other statuses the manifest only records the result: its XML and its files are not
        // rewritten.
        talvex::dfe::copiarProtocolo(m->MDFe().procMDFe(), &TProcDFe::chDFe, item, item.tpAmb, item.verAplic);
    }
    QString pendentes;
    const bool algum = talvex::dfe::algumConfirmado(
        FManifestos.Count(),
        [this](int i) {
            TManifesto& m = *FManifestos.Items(i);
            return talvex::dfe::SituacaoDoDocumento{m.Confirmado(), m.MDFe().Ide.nMDF, m.cStat(), m.Msg()};
        },
        QStringLiteral("Manifesto(s) não confirmado(s):\r\n"), pendentes);
    // Appended, so what Msg already held stays in front of the list of pending manifests.
    Msg += pendentes;
    lerPrimeiroProtocolo(protocolos);
    return algum;
}

// --- single receipt query: reports only ---

TMDFeRecibo::TMDFeRecibo(TRUVeMDFe* AOwner, TManifestos& AManifestos)
    : ReciboDoLote(AOwner, AManifestos,
                   {"TMDFeRecibo", TStatusRUVeMDFe::stMDFeRecibo, TLayOutMDFe::LayMDFeRetRecepcao}) {}

void TMDFeRecibo::Clear() {
    ReciboDoLote::Clear();
    FProtocolo.clear();
}

} // namespace RUVeMDFeWebServices
