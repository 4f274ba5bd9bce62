/*
 * Writes and reads the GeisWeb RPS, wraps each request in the operation's SOAP body, and builds
 * the batch and note-query messages. Version 1.01 runs through the code as a switch: it opens
 * further groups in the layout and takes the batch out of the schema check. The message travels as
 * escaped text inside an element named after the operation, under a service URN made from the city
 * table, and the answer comes back within nested answer elements that raizGeisWeb steps through.
 * The note the city returns and the RPS are read by one layout, after which LerXml fills the
 * fields the document gives only indirectly.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_geisweb.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/providers/proprio/pecas_proprio.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>

namespace talvex::nfse {

namespace {

namespace cgw = campos::geisweb;
namespace grGeis = campos::geisweb::Grupo;
namespace notaGeis = campos::geisweb::GrupoNota;

// The fixed end of the service URN; ServicoUrn puts the city's base and the environment's path
// before it.
const char* const kScriptGeisWeb = "/webservice/GeisWebServiceImpl.php";

// The city's own document: the operation's answer elements ("...Resposta" in "...Resposta") stepped into.
No raizGeisWeb(No raiz) {
    // For a "consultaResposta" holding a single "consultaResposta" the inner one is returned. A
    // null root comes back as null.
    while (raiz && raiz->LocalName().endsWith(QLatin1String("Resposta"))) {
        No unico = nullptr;
        int elementos = 0;
        // Text and comments between the elements are not counted, so an indented answer unwraps
        // like a compact one.
        for (int i = 0; i < raiz->Childrens().Count(); ++i)
            if (raiz->Childrens()[i]->NodeType() == TRUVeXmlNodeType::ntElement) {
                unico = raiz->Childrens()[i];
                ++elementos;
            }
        // Stepping on needs a sole child that is itself an answer element. The count is tested
        // first, which keeps unico from being used while null.
        if (elementos != 1 || !unico->LocalName().endsWith(QLatin1String("Resposta")))
            break;
        raiz = unico;
    }
    return raiz;
}

} // namespace

// --- the RPS and the note ----------------------------------------------------------------------------------

// What the tree leaves to the provider: the RPS number (digits only, refused otherwise), the city's codes,
// what version 1.01 adds, and what only the note the city returns carries.
struct GanchosGeisWeb {
    // Needs a writer in the context; a hook that may also run while reading has to go through
    // v101, which tests for one.
    static TNFSeW_GeisWeb& w(const lt::Contexto& c) { return static_cast<TNFSeW_GeisWeb&>(*c.escritor); }
    // False while reading, as there is no writer then, and so are the conditions built on it.
    static bool v101(const lt::Contexto& c) { return c.escritor && w(c).VersaoNFSe == TVersaoNFSe::ve101; }
    static lt::Ganchos fazer() {
        lt::Ganchos h;
        h.condicao("v101", v101);
        h.condicao("naoNif", [](const lt::Contexto& c) {
            return v101(c) && c.nota.Tomador.IdentificacaoTomador.cNaoNIF != TNaoNIF::tnnNaoInformado;
        });
        // A CST still at the enumeration's zero value keeps the group out, even in version 1.01.
        h.condicao("ibscbs", [](const lt::Contexto& c) {
            return v101(c) && c.nota.IBSCBS.valores.trib.gIBSCBS.CST != TCSTIBSCBS(0);
        });
        h.conversao("numeroRps", lt::Ganchos::Escrita([](const lt::Contexto&, const lt::Ref& r) {
                        bool numero = false;
                        // " 00123 " is written as "123": blanks and leading zeros go. An empty
                        // number, one with letters, or one too large for 64 bits is refused before
                        // the RPS is complete.
                        const qint64 rps = r.texto().trimmed().toLongLong(&numero);
                        if (!numero)
                            throw ERUVeDFeException(
                                QStringLiteral(
                                    "O número do RPS \"%1\" não é um número; o GeisWeb aceita só algarismos.")
                                    .arg(r.texto()));
                        return QString::number(rps);
                    }),
                    lt::Ganchos::Leitura());
        // An empty launch keeps the note's (one due in the provider's city).
        h.codigos<TTipoLancamento>("tipoLancamento", TipoLancamentoToStr, StrToTipoLancamento, true);
        h.codigos<TNaoNIF>("naoNif", NaoNIFToStr, StrToNaoNIF);
        h.grupo(
            "ibscbs", [](const lt::Contexto& c, const QString&) { return w(c).GerarIBSCBS(c.nota.IBSCBS); },
            [](const lt::Contexto& c, No no) {
                // On reading, just the values inside the group are taken; a group without them
                // changes nothing in the note.
                if (const No val = la::filho(no, campos::valores::grupo))
                    c.leitor->LerValoresIBSCBS(val, c.nota.IBSCBS.valores);
            });
        return h;
    }
};

const lt::Ganchos& TNFSeW_GeisWeb::Ganchos() {
    // Built once and shared, so reader and writer use the same conversions.
    static const lt::Ganchos g = GanchosGeisWeb::fazer();
    return g;
}

bool TNFSeW_GeisWeb::GerarXml() {
    lt::iniciarEscrita(*this);
    // These fields are reset before the tree is written, because the ibscbs hook calls GerarIBSCBS
    // from inside that writing.
    NrOcorrfinNFSe = NrOcorrindFinal = NrOcorrcIndOp = NrOcorrtpOper = NrOcorrindDest = NrOcorrCST =
        NrOcorrcCredPres = NrOcorrCSTReg = -1;
    GerarGrupoDest = GerarImovel = GerargReeRepRes = GerargDif = false;
    Document().SetRoot(lt::escrever(*this, cgw::leiautes::Rps, *NFSe, TNFSeW_GeisWeb::Ganchos()));
    // Takes the batch's namespace, the same one AjustarPrefixoRps declares when the RPS goes into
    // the batch.
    Document().Root()->SetNamespace(Provider().GetConfigMsgDados().LoteRps.xmlns);
    return true;
}

bool TNFSeR_GeisWeb::LerXml() {
    // The kind by the root: the words of a description say nothing about it. An "Rps" of the batch query
    // that carries its note's identification is a note.
    const auto tipo = [](No raiz) {
        const QString nome = raiz->LocalName();
        const bool rps = nome == QLatin1String(grGeis::Rps);
        if (!rps && nome != QLatin1String(notaGeis::Nfse))
            throw ERUVeNFSeException(
                QStringLiteral("O XML não é um RPS nem uma NFS-e do GeisWeb (raiz %1).").arg(nome));
        // A root "Nfse" is a note at once; a root "Rps" is one only if it holds the note's
        // identification.
        return !rps || la::filho(raiz, notaGeis::IdentificacaoNfse) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    };
    return LerPeloTipo(tipo, [this](No raiz) {
        const bool nota = tpXML == TtpXML::txmlNFSe;
        TNFSe& x = *NFSe;
        lt::ler(*this, raiz, cgw::leiautes::Rps, x, TNFSeW_GeisWeb::Ganchos());
        // The writer's sources as well, so that an RPS reads back as it was written.
        TDadosServico& s = x.Servico;
        // Comes before the copies below, which give the same description to the city's taxation
        // code.
        s.xItemListaServico = BuscarDescricaoServico(s.ItemListaServico);
        LerItensDiscriminacao(s.Discriminacao);
        s.CodigoMunicipio = s.MunicipioPrestacaoServico;
        s.CodigoTributacaoMunicipio = s.ItemListaServico;
        s.xCodigoTributacaoMunicipio = s.xItemListaServico;
        // The document shows a cancellation through the launch type, so the situation is derived
        // from it.
        x.SituacaoNfse = s.TipoLancamento == TTipoLancamento::tlCancelado ? TStatusNFSe::snCancelado
                                                                          : TStatusNFSe::snNormal;
        // The taker's city goes as its code.
        x.Tomador.Endereco.xMunicipio = x.Tomador.Endereco.CodigoMunicipio =
            onlyDigits(x.Tomador.Endereco.CodigoMunicipio);
        // The RPS gives the issuer's city as the generating one.
        TEndereco& p = x.Prestador.Endereco;
        // Fills gaps only: an address the document gives for the issuer is kept.
        if (p.CodigoMunicipio.isEmpty())
            p.CodigoMunicipio = x.OrgaoGerador.CodigoMunicipio;
        if (p.UF.isEmpty())
            p.UF = x.OrgaoGerador.Uf;
        // The net value once every amount is read, the same for a fresh note and a used one.
        TValores& v = s.Valores;
        lt::totaisDerivados(v);
        // Services of 1000 with INSS of 110 and withheld ISS of 20 give 870. The value is assigned
        // without looking at what was there, unlike the address above, so reading into a used note
        // leaves no old net value behind.
        v.ValorLiquidoNfse = v.ValorServicos - v.ValorInss - v.ValorIssRetido;
        if (nota)
            x.Link = la::semAmp(x.Link);
        return true;
    });
}

QString TRUVeNFSeXWebserviceGeisWeb::AliasCidade() const {
    const QString a = ConfigGeral().Params().ValorParametro(QStringLiteral("AliasCidade")).trimmed();
    // The alias becomes a part of the service path: "minhacidade" passes, "Minha Cidade" or an
    // empty value raises an error that points to the city table.
    static const QRegularExpression palavra(QStringLiteral("^[a-z]+$"));
    if (!palavra.match(a).hasMatch())
        throw ERUVeDFeException(
            QStringLiteral("O parâmetro AliasCidade da cidade (\"%1\") deve ser uma palavra só de letras "
                           "minúsculas, sem espaços, barras ou acentos. Corrija a tabela de cidades.")
                .arg(a));
    return a;
}

QString TRUVeNFSeXWebserviceGeisWeb::ServicoUrn() const {
    const bool hom = AmbienteHomologacao();
    // The base is required in both environments, and the error names the key of the one in use.
    const QString base = ValorCidade(InfoDoAmbiente(), TValorCidade::vcSoapAction).trimmed();
    if (base.isEmpty())
        throw ERUVeDFeException(
            QStringLiteral("A tabela de cidades não informa %1 (a base do serviço do GeisWeb); informe-a.")
                .arg(ChaveCidade(TValorCidade::vcSoapAction, hom)));
    // The alias is read for production alone, so a city without one can still use the test
    // environment. With alias "abc" the URN is the base, then "producao/abc", then the script
    // path. No slash is put after the base, which must bring its own.
    const QString caminho =
        hom ? QStringLiteral("homologacao/modelo") : QStringLiteral("producao/") + AliasCidade();
    return base + caminho + QLatin1String(kScriptGeisWeb);
}

QString TRUVeNFSeXWebserviceGeisWeb::Operar(TMetodo AMetodo, const char* ANome, const QString&,
                                            const QString& AMSG) {
    // The operation's name is its row's; one without a row is refused.
    const TOperacaoCliente* linha = Tabela()->Linha(AMetodo);
    if (!linha)
        return TRUVeNFSeXWebserviceSoap11::Operar(AMetodo, ANome, QString(), AMSG);
    // Keeps the message as it was before escaping.
    FPMsgOrig = AMSG;
    const QString op = QString::fromLatin1(linha->elemento);
    const QString urn = ServicoUrn();
    // Two nested elements carry the operation's name: the outer one in the service's namespace,
    // the inner one typed as a string and holding the message. Escaping turns its "<" into "&lt;",
    // so the envelope sees text and not further elements.
    const QString corpo = QStringLiteral("<geis:") + op +
                          QStringLiteral(" soapenv:encodingStyle=\"" TALVEX_XMLNS_SOAP_ENCODING "\">"
                                         "<") +
                          op + QStringLiteral(" xsi:type=\"xsd:string\">") + EscaparTextoXml(AMSG) +
                          QStringLiteral("</") + op + QStringLiteral("></geis:") + op + QLatin1Char('>');
    // The body above uses the prefixes xsi, xsd and geis, so they are declared here. The URN comes
    // from the city table and is escaped to remain valid inside the attribute.
    const QStringList ns{QStringLiteral("xmlns:xsi=\"" TALVEX_XMLNS_XSI "\""),
                         QStringLiteral("xmlns:xsd=\"" TALVEX_XMLNS_XSD "\""),
                         QStringLiteral("xmlns:geis=\"") + EscaparTextoXml(urn) + QLatin1Char('"')};
    // The answer repeats its element name one level down, hence the same name twice in the path
    // given below.
    const QString resposta = op + QStringLiteral("Resposta");
    return ProcessarMensagem(urn + QLatin1Char('#') + op, corpo, ns, {resposta, resposta});
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

// Reads the configured version, so it has to run after that is set. The notice goes with the batch
// exemption in ValidarMensagemSchema; a change to one calls for the other.
void TRUVeNFSeProviderGeisWeb::AvisarLoteSemValidacao() {
    // The system's package holds the layout 1.00 batch; the 1.01 one (the taker's NIF and country, NCM,
    // NBS, IBS/CBS) is refused by it, so it goes to the city unchecked and the settings say so.
    if (ConfigGeral.Versao == TVersaoNFSe::ve101)
        ConfigSchemas.Aviso = QStringLiteral(
            "O pacote de schemas publicado pelo GeisWeb (envio_lote_rps.xsd) é o do leiaute 1.00 e recusa o "
            "lote do leiaute 1.01 que esta cidade usa: os lotes são enviados sem a validação prévia e só a "
            "prefeitura os confere; as consultas e o cancelamento continuam validados.");
}

void TRUVeNFSeProviderGeisWeb::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo AMetodo) {
    // The package has no schema of the PDF request.
    if (AMetodo == TMetodo::tmConsultarLinkNFSe)
        return;
    // Both ways of sending the batch are exempt in version 1.01, while version 1.00 batches go on
    // to the base check.
    if (ConfigGeral.Versao == TVersaoNFSe::ve101 &&
        (AMetodo == TMetodo::tmRecepcionarSincrono || AMetodo == TMetodo::tmRecepcionar))
        return;
    TRUVeNFSeProviderProprio::ValidarMensagemSchema(R, AMetodo);
}

QString TRUVeNFSeProviderGeisWeb::AjustarPrefixoRps(const QString& ARps) {
    const std::optional<QString> rps = proprio::conteudoDoElemento(ARps, QStringLiteral("Rps"));
    // Text without an "Rps" element is returned as it came. Otherwise the content gets a new
    // opening tag with the batch's namespace, and whatever the old tag declared is dropped.
    if (!rps)
        return ARps;
    return QStringLiteral("<Rps") + DeclaracaoNameSpace(ConfigMsgDados.LoteRps.xmlns) + QLatin1Char('>') +
           *rps + QStringLiteral("</Rps>");
}

void TRUVeNFSeProviderGeisWeb::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = pedido::escrever(cgw::pedidos::lote, pedido::Fonte(R, *this, &P), {},
                                      {pedido::espacoDeNomes(ConfigMsgDados.LoteRps.xmlns)});
}

// The answer stands inside the operation's answer elements.
const respostaPropria::Ganchos& TRUVeNFSeProviderGeisWeb::GanchosResposta() {
    // The hook is a plain function with no tie to a provider, so one set can serve them all.
    static const respostaPropria::Ganchos g = [] {
        respostaPropria::Ganchos h;
        h.raiz = raizGeisWeb;
        return h;
    }();
    return g;
}

void TRUVeNFSeProviderGeisWeb::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const TInfConsultaNFSe& c = R.InfConsultaNFSe();
    if (pedido::falta(R, {{c.NumeroIniNFSe, "X108", "Número da NFSe não informado."}}))
        return;
    R.Metodo = TMetodo::tmConsultarNFSe;
    const QString ini = onlyDigits(c.NumeroIniNFSe);
    QString fin = onlyDigits(c.NumeroFinNFSe);
    // A range from 15 to 15 is the same as note 15 alone. The final number is cleared in the
    // response too, so that what follows sees a query for one note.
    if (ini == fin) {
        R.InfConsultaNFSe().NumeroFinNFSe.clear();
        fin.clear();
    }
    // The filter: the note's number, the range of numbers or the period; none when the query fits none.
    const bool semDatas = !c.DataInicial.isValid() && !c.DataFinal.isValid();
    // Number 15 alone sets numero; 15 to 20 sets faixa. The conditions exclude one another, and a
    // number given together with a date meets neither.
    const bool numero = !ini.isEmpty() && fin.isEmpty() && semDatas,
               faixa = !ini.isEmpty() && !fin.isEmpty() && semDatas;
    const bool periodo = ini.isEmpty() && fin.isEmpty() && c.DataInicial.isValid() && c.DataFinal.isValid();
    const auto dia = [periodo](const QDateTime& d) {
        return periodo ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    };
    // All five names get a value, empty where the filter in use does not need it: for 15 to 20 the
    // first is empty and the last two hold 15 and 20.
    const std::pair<const char*, QString> valores[] = {{"numeroNfse", numero ? ini : QString()},
                                                       {"dtInicial", dia(c.DataInicial)},
                                                       {"dtFinal", dia(c.DataFinal)},
                                                       {"numeroInicial", faixa ? ini : QString()},
                                                       {"numeroFinal", faixa ? fin : QString()}};
    pedido::Ganchos g;
    g.condicao("filtro", [filtro = numero || faixa || periodo](const pedido::Fonte&) { return filtro; });
    // Each hook keeps its own copy of the value, so it does not depend on the loop variable.
    for (const auto& [nome, valor] : valores)
        g.valor(nome, [valor](const pedido::Fonte&) { return valor; });
    R.ArquivoEnvio = pedido::escrever(cgw::pedidos::consultaNfse, pedido::Fonte(R, *this), g);
}

} // namespace providers

} // namespace talvex::nfse
