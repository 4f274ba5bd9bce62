/*
 * Cleans the city's XML before it is read, prepares and reads the generation of notes in a single
 * request, and builds the query of notes by number. Preparing and reading an emission both branch
 * on ModoEnvio: meUnitario is handled here and every other mode goes to the family, so the two
 * tests must stay alike. Preparing leaves the finished message in R.ArquivoEnvio; reading fills
 * the same response and stores the notes by RPS. The namespaces, prefix, version and batch
 * attributes come from the provider's configuration, which must be set before a message is
 * prepared.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_bhiss.h"

#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// --- writer and reader -------------------------------------------------------------------------------------

QString TNFSeR_BHISS::NormatizarXml(const QString& XML) {
    // Replaced first: the base's normalisation would escape the loose ampersand.
    QString t = XML;
    // The escaped and the raw spelling each become one blank, so "A&>B" is read as "A B".
    t.replace(QLatin1String("&amp;>"), QLatin1String(" "));
    t.replace(QLatin1String("&>"), QLatin1String(" "));
    return TNFSeR_ABRASFv1::NormatizarXml(t);
}

namespace providers {

using namespace abrasf2;

// One generation request holding up to three RPS; every other mode is the family's.
void TRUVeNFSeProviderBHISS::PrepararEmite(TNFSeEmiteResponse& R) {
    if (R.ModoEnvio != TmodoEnvio::meUnitario) {
        TRUVeNFSeProviderABRASFv1::PrepararEmite(R);
        return;
    }
    TNotasFiscais& notas = Owner().NotasFiscais();
    const int n = notas.Count();
    // Unlike the family, neither the batch number nor the minimum count binds a generation.
    if (!ConferirQuantidadeRps(R, n))
        return;
    const TDocElement& e = ConfigMsgDados.GerarNFSe;
    const QString ns = e.xmlns.isEmpty() ? QString() : DeclaracaoNameSpace(e.xmlns);
    QString lista;
    for (int i = 0; i < n; ++i)
        lista += RpsDaMensagem(*notas[i], ConfigAssinar.RpsGerarNFSe, ns, SemQuebras);
    lista = SemQuebras(lista);
    const QString nsLote = ConfigMsgDados.GerarNSLoteRps ? ns : QString();
    const QString idLote = ConfigAssinar.IncluirURI ? MontarIdLote(R.NumeroLote) : QString();
    const TConfigWebServices& w = ConfigWebServices;
    // The batch's attributes are joined as plain text, so this part brings its own leading space:
    // AtribVerLote "versao" with VersaoDados "1.00" gives versao="1.00" after a blank. An empty
    // AtribVerLote leaves the attribute out.
    const QString versao = w.AtribVerLote.isEmpty()
                               ? QString()
                               : QLatin1Char(' ') + w.AtribVerLote + QStringLiteral("=\"") +
                                     EscaparTextoXml(w.VersaoDados) + QLatin1Char('"');
    const auto& emitente = Owner().Configuracoes().Geral().Emitente;
    TNFSeParamsResponse p;
    p.TagEnvio = QStringLiteral("GerarNfseEnvio");
    p.NameSpace = ns;
    p.Xml = lista;
    // Letters are kept in the registration here, while punctuation goes: "12.345-A" is sent as
    // "12345A".
    R.ArquivoEnvio = talvex::nfse::abrasf::MontarLoteRps(
        p, R.NumeroLote,
        el({}, QStringLiteral("Cnpj"), talvex::text::onlyDigits(emitente.CNPJ)) +
            el({}, QStringLiteral("InscricaoMunicipal"),
               talvex::text::onlyLettersAndDigits(emitente.InscMun)),
        n, {.atributosLote = nsLote + idLote + versao});
}

void TRUVeNFSeProviderBHISS::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    if (R.ModoEnvio != TmodoEnvio::meUnitario) {
        TRUVeNFSeProviderABRASFv1::TratarRetornoEmite(R);
        return;
    }
    LerRetorno(R, [&](No raiz) {
        // The family read the first list found; the batch's list is read too when both stand.
        if (raiz->Childrens().FindAnyNs(QString::fromLatin1(msg::ListaMensagemRetorno)))
            LerMensagensRetorno(raiz, R, QStringLiteral("ListaMensagemRetornoLote"));
        R.Data = data(raiz, recibo::DataRecebimento, FpFormatoDataRecebimento);
        R.Protocolo = texto(raiz, recibo::Protocolo);
        R.CodigoVerificacao = texto(raiz, nota::InfNfse::CodigoVerificacao);
        GravarNotasPorRps(CompNfseDaListaNfse(raiz, R));
    });
    // Taken after the reading, so an error recorded from either message list makes it false.
    R.Sucesso = R.Erros().Count() == 0;
}

// Notes are queried by a range of numbers only.
void TRUVeNFSeProviderBHISS::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorFaixa) {
        AdicionarErro(R, QStringLiteral("X001"), QStringLiteral("Serviço não implementado pelo Provedor."));
        return;
    }
    if (i.NumeroIniNFSe.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X105"), QStringLiteral("Número Inicial da NFSe não informado."));
        return;
    }
    // With no final number the element is left out of the range: an initial 100 alone yields a
    // Faixa holding just NumeroNfseInicial. A query by a single number takes the same path.
    const QString final = i.NumeroFinNFSe.isEmpty() ? QString()
                                                    : el({}, QStringLiteral("NumeroNfseFinal"),
                                                         talvex::text::onlyDigits(i.NumeroFinNFSe));
    R.Metodo = TMetodo::tmConsultarNFSe;
    const QString faixa =
        el({}, QStringLiteral("Faixa"),
           el({}, QStringLiteral("NumeroNfseInicial"), talvex::text::onlyDigits(i.NumeroIniNFSe)) + final);
    const TDocElement& e = ConfigMsgDados.ConsultarNFSe;
    // Both stay empty when no namespace is configured, so the root is not written with a prefix
    // that nothing declares. The prefix goes on the root element alone; the children are built
    // without one.
    QString ns, prefixo;
    if (!e.xmlns.isEmpty()) {
        ns = DeclaracaoNameSpace(e.xmlns, ConfigMsgDados.Prefixo);
        if (!ConfigMsgDados.Prefixo.isEmpty())
            prefixo = ConfigMsgDados.Prefixo + QLatin1Char(':');
    }
    const auto& emitente = Owner().Configuracoes().Geral().Emitente;
    const QString im = talvex::text::onlyDigits(emitente.InscMun);
    // A registration the issuer lacks is left out, as the layout allows, rather than sent empty.
    const QString prestador = el({}, QStringLiteral("Cnpj"), talvex::text::onlyDigits(emitente.CNPJ)) +
                              (im.isEmpty() ? QString() : el({}, QStringLiteral("InscricaoMunicipal"), im));
    // The closing tag repeats the prefix of the opening one; changing one without the other would
    // leave the XML malformed.
    R.ArquivoEnvio = QLatin1Char('<') + prefixo + QStringLiteral("ConsultarNfseFaixaEnvio") + ns +
                     QLatin1Char('>') + el({}, QStringLiteral("Prestador"), prestador) + faixa +
                     el({}, QStringLiteral("Pagina"), QString::number(i.Pagina)) + QStringLiteral("</") +
                     prefixo + QStringLiteral("ConsultarNfseFaixaEnvio>");
}

} // namespace providers

} // namespace talvex::nfse
