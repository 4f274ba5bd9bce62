/*
 * Fills in the NF-e side of a voiding request on top of a shared service base. The model asked
 * for, 55 or 65, steers the address lookup and the folder, and for versions before 4.00 it also
 * affects the service names. DefinirDadosMsg leaves the signed request in DadosMsg, and
 * TratarResposta joins it with the answer once the voiding is granted, so DadosMsg must not change
 * in between.
 */
#include "fiscal/nfe/nfe_ws_inutilizacao.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "platform/xml/xml_util.h"

#include <QDir>

using namespace RUVeNFeConversao;

namespace {

// Trims the text in both cases. The declaration has to go because XML allows one only at the head
// of a document, and these texts are placed inside another.
QString inutSemDeclaracao(const QString& xml) {
    const QString t = xml.trimmed();
    if (!t.startsWith(QLatin1String("<?xml")))
        return t;
    return t.mid(t.indexOf(QLatin1String("?>")) + 2).trimmed();
}

} // namespace

TNFeInutilizacao::TNFeInutilizacao(TRUVeNFe* AOwner)
    : ServicoDeInutilizacao(
          AOwner, {"TNFeInutilizacao", TStatusRUVeNFe::stNFeInutilizacao, TLayOut::LayNfeInutilizacao},
          "da Nota Fiscal Eletronica", true) {}

void TNFeInutilizacao::Clear() {
    ServicoDeInutilizacao::Clear();
    FProtocolo.clear();
    FNomeArquivo.clear();
}

// Anything but 65 counts as NF-e here; DefinirURL has already refused models other than 55 and 65.
TDFeModeloDF TNFeInutilizacao::modeloPedido() const {
    return Modelo == 65 ? TDFeModeloDF::moNFCe : TDFeModeloDF::moNFe;
}

void TNFeInutilizacao::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    if (Modelo != 55 && Modelo != 65)
        throw ERUVeNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
    // The model of the range picks the table's section (NF-e or NFC-e) for the lookup.
    LerEnderecoDoModelo(modeloPedido(), QString());
}

// From 4.00 on only blanks are filled, so names set since the last clearing are kept. State code
// 29 has names of its own, but only for model 55, version 3.10 and normal emission; the remaining
// cases are overwritten with NfeInutilizacao2, where the action equals the service.
void TNFeInutilizacao::DefinirServicoEAction() {
    const QString ns = ObterNameSpaceWsdl();
    const TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    if (VersaoDF() >= TDFeVersaoDF::ve400) {
        if (Servico.isEmpty())
            Servico = ns + QStringLiteral("NFeInutilizacao4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeInutilizacaoNF");
    } else if (c.WebServices().UFCodigo() == 29 && Modelo == 55 && VersaoDF() == TDFeVersaoDF::ve310 &&
               c.Geral().FormaEmissao == TRUVeTipoEmissao::teNormal) {
        if (Servico.isEmpty())
            Servico = ns + QStringLiteral("NfeInutilizacao");
        SoapAction = Servico + QStringLiteral("/NfeInutilizacao");
    } else {
        Servico = ns + QStringLiteral("NfeInutilizacao2");
        SoapAction = Servico;
    }
}

void TNFeInutilizacao::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeInutilizacao2Soap12"));
}

// The ID is read after GerarXML, once the request has been written. Signing comes last and works
// on that same text.
void TNFeInutilizacao::DefinirDadosMsg() {
    TinutNFe inut;
    preencherPedido(inut, ConfiguracoesDaFamilia().WebServices().Ambiente,
                    ConfiguracoesDaFamilia().WebServices().UFCodigo());
    inut.nNFIni = NumeroInicial;
    inut.nNFFin = NumeroFinal;
    const QString pedido = inut.GerarXML();
    FID = inut.ID;
    AssinarXML(pedido, QStringLiteral("inutNFe"), QStringLiteral("infInut"),
               QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
}

// The CNPJ goes into the path only when folders are separated by it. The result ends in exactly
// one added slash if it had none, so a file name can be appended directly.
QString TNFeInutilizacao::GerarPathInutilizacao() {
    TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    const QString cnpj = c.Arquivos().SepararPorCNPJ ? talvex::dfe::onlyDigits(CNPJ) : QString();
    QString pasta =
        QDir(c.Arquivos().GetPathInu(cnpj, QString(), ModeloDFToPrefixo(modeloPedido()))).absolutePath();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// The environment and the issuer are compared before lerInutilizacao copies anything. An answer
// that leaves the CNPJ out passes, as there is nothing to compare; punctuation is ignored on both
// sides.
bool TNFeInutilizacao::TratarResposta() {
    LerRetWS({QStringLiteral("nfeInutilizacaoNF2Result"), QStringLiteral("nfeInutilizacaoNFResult"),
              QStringLiteral("nfeResultMsg")});
    TRetInutNFe ret;
    ret.XmlRetorno = RetWS;
    if (!ret.LerXml())
        RespostaIlegivel();
    // Nothing of an answer for another environment or another issuer is taken.
    talvex::nfe::conferirAmbienteDaResposta(ConfiguracoesDaFamilia().WebServices().Ambiente, ret.tpAmb);
    const QString cnpj = talvex::dfe::onlyDigits(ret.CNPJ);
    if (!cnpj.isEmpty() && cnpj != talvex::dfe::onlyDigits(CNPJ))
        throw ERUVeNFeException(
            QStringLiteral("A resposta da SEFAZ é do CNPJ/CPF %1, e não do emitente %2 do pedido. "
                           "Nada foi gravado: confira o pedido de inutilização e consulte-o "
                           "antes de pedir de novo.")
                .arg(cnpj, talvex::dfe::onlyDigits(CNPJ)));
    lerInutilizacao(ret);
    Msg = FxMotivo;

    // Only a granted voiding is a processed document; on 563 (a voiding of the range exists) the answer
    // stays here for the caller and nothing is saved under a name that would claim this request was granted.
    if (FcStat != 102)
        return false;
    guardarProcessado(QStringLiteral("ProcInutNFe"), inutSemDeclaracao(DadosMsg), inutSemDeclaracao(RetWS),
                      GerarPathInutilizacao(), QStringLiteral("procInutNFe"),
                      ConfiguracoesDaFamilia().Arquivos().Salvar);
    return true;
}
