/*
 * Builds, sends and reads the messages of a city service that takes RPS batches but answers with
 * plain texts and a note document of its own. The writer replaces groups of the ABRASF RPS with
 * table-driven layouts that share one set of hooks. The provider puts ready "ws:" elements into
 * ArquivoEnvio, and the client joins the token to them and finds the SOAP element and action in
 * one table. Most answers pass through LerResultado, which settles Sucesso before a number, state
 * or link is taken out. Notes queried in full are handed on as XML, which TNFSeR_NFEletronica
 * recognises by its closing tag and copies into NFSe.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_nfeletronica.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/campos_provedor.h"
#include "fiscal/nfse/providers/abrasf1/campos_nfeletronica.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/base/text_utils.h"

#include <QUrl>
#include <limits>

namespace talvex::nfse {

namespace {

// The service namespace (the city table's NameSpace, ending in "/ws_nf/WS_NF_Serv.asmx") declared as "ws"
// and put before "/" + the operation in the action. The message and the token go in the order of each
// operation: the first text in the row's first part, the second in its second. No answer path: the result
// element stands under the cleaned answer's root.
using L = TLimpeza;
// No element name and raw embedding: the text put here must already be markup, as elWs and Token
// produce it.
constexpr TParteCorpo kCruNFE{nullptr, TEmbutir::emCru};
// Built once, at the first call, and shared from then on. The client dereferences the row it looks
// up here, so an operation added to the client needs its row first. Only the upload names an
// element for its first part, since its message is a whole document and not a list of "ws:"
// parameters.
const TTabelaCliente& clienteNFEletronica() {
    static const TTabelaCliente t{.declaracoes = {{"xmlns:ws", TValorCidade::vcNameSpace}},
                                  .prefixoAcao = TValorCidade::vcNameSpace,
                                  .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionar,
                                       .elemento = "ws:UploadArquivo",
                                       .acao = "/UploadArquivo",
                                       .cabecalho = {"ws:doc", TEmbutir::emCru},
                                       .mensagem = kCruNFE},
                                      {.metodo = TMetodo::tmConsultarNFSePorRps,
                                       .elemento = "ws:Consulta_Ref_Detalhe",
                                       .acao = "/Consulta_Ref_Detalhe",
                                       .cabecalho = kCruNFE,
                                       .mensagem = kCruNFE},
                                      {.metodo = TMetodo::tmConsultarNFSe,
                                       .elemento = "ws:ConsultaXmlNota",
                                       .acao = "/ConsultaXmlNota",
                                       .cabecalho = kCruNFE,
                                       .mensagem = kCruNFE},
                                      {.metodo = TMetodo::tmConsultarLinkNFSe,
                                       .elemento = "ws:Consulta_Link",
                                       .acao = "/Consulta_Link",
                                       .cabecalho = kCruNFE,
                                       .mensagem = kCruNFE},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "ws:Cancela_NFe",
                                       .acao = "/Cancela_NFe",
                                       .cabecalho = kCruNFE,
                                       .mensagem = kCruNFE},
                                  }};
    return t;
}

using T = TRUVeTipoCampo;
// The city's own elements of the RPS (campos_nfeletronica.campos).
namespace wnfe = campos::nfeletronica::wnfe;
namespace lnfe = campos::nfeletronica::leiautes;

// The names of the city's layouts: the due code in three digits, the registrations' occurrences.
const leiaute::Ganchos& ganchosNFEletronica() {
    // The keys are the names the layout tables refer to, so they must match them exactly. Code 7
    // is written as "007"; a code of more than three digits, such as 1234, is written whole.
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos r;
        r.escritoTexto("codigoVencimento", [](const leiaute::Contexto& c) {
            return QStringLiteral("%1").arg(c.nota.CondicaoPagamento.CodigoVencimento, 3, 10,
                                            QLatin1Char('0'));
        });
        // The casts hold because the hooks are passed only by methods of TNFSeW_NFEletronica, each
        // giving itself as the writer. Reading the occurrence at call time lets a later
        // configuration of the writer take effect although the hooks are static.
        r.ocorrencias("inscricaoMunicipal", [](const leiaute::Contexto& c) {
             return static_cast<TNFSeW_NFEletronica&>(*c.escritor).NrOcorrInscMunTomador;
         }).ocorrencias("inscricaoEstadual", [](const leiaute::Contexto& c) {
            return static_cast<TNFSeW_NFEletronica&>(*c.escritor).NrOcorrInscEstTomador;
        });
        return r;
    }();
    return g;
}

} // namespace

// --- writer ------------------------------------------------------------------------------------------------

void TNFSeW_NFEletronica::MontarIdRps() {
    // Only the number is reduced to digits; the series is appended as it stands. Number "12" with
    // series "A" gives "12A".
    NFSe->InfID.ID = SomenteDigitos(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
}

TNFSeW_ABRASFv1::No TNFSeW_NFEletronica::GerarServico() {
    return leiaute::escrever(*this, lnfe::servico, *NFSe, ganchosNFEletronica());
}

TNFSeW_ABRASFv1::No TNFSeW_NFEletronica::GerarTomador() {
    // The payment condition is written inside the taker's node, after what the base put there.
    // When the base returns no taker, there is nowhere to put it and it is left out too.
    No tomador = TNFSeW_ABRASFv1::GerarTomador();
    if (tomador)
        leiaute::escreverEm(*this, lnfe::condicaoPagamento, *NFSe, ganchosNFEletronica(), *tomador);
    return tomador;
}

TNFSeW_ABRASFv1::No TNFSeW_NFEletronica::GerarIdentificacaoTomador() {
    return leiaute::escrever(*this, lnfe::identificacaoTomador, *NFSe, ganchosNFEletronica());
}

TNFSeW_ABRASFv1::No TNFSeW_NFEletronica::GerarEnderecoTomador() {
    // A null node leaves the whole address group out, instead of writing one with empty elements.
    if (abrasf::EnderecoSemDados(NFSe->Tomador.Endereco))
        return nullptr;
    return leiaute::escrever(*this, lnfe::enderecoTomador, *NFSe, ganchosNFEletronica());
}

// --- reader of the city's NFS-e --------------------------------------------------------------------------

namespace {

namespace lanfe = leitura_abrasf;
using NoNFE = const TRUVeXmlNode*;

// The city's own document ("NFSE") (campos_nfeletronica.campos).
namespace docNFE = campos::nfeletronica::docNFE;

// An absent or empty element counts as zero. Other text goes to the decimal parser together with
// the tag, which identifies the field being read.
double valorNFSE(NoNFE grupo, const Campo& c) {
    const QString t = lanfe::texto(grupo, c);
    return t.isEmpty() ? 0 : talvex::dfe::decimalDe(t, c.tagTexto());
}

// An absent or empty element gives a null date, so the note shows no date at all and not a default
// one.
QDateTime dataNFSE(NoNFE grupo, const Campo& c) {
    const QString t = lanfe::texto(grupo, c);
    return t.isEmpty() ? QDateTime() : talvex::dfe::instanteDe(t, c.tagTexto());
}

// The amounts of the city's document, each read into its own field of the note.
struct TValorNFSE {
    const char* grupo; // null: directly under "NFSE"
    const Campo& elemento;
    // A pointer to member, so that one loop in LerXmlNfseNFEletronica can fill all these fields.
    DecimalExato TValores::*campo;
};
// The document's total goes into ValorServicos, from which the net and total amounts are later
// derived. The ISS of the totals and the ISS of the withholding group are different amounts and
// land in different fields. A new amount needs only a row here.
const TValorNFSE kValoresNFSE[] = {
    {docNFE::Totais, docNFE::ValorTotal, &TValores::ValorServicos},
    {docNFE::Totais, docNFE::DeducaoBase, &TValores::ValorDeducoes},
    {docNFE::Totais, docNFE::IssIncluso, &TValores::ValorIss},
    {nullptr, docNFE::AliqIss, &TValores::Aliquota},
    {docNFE::Retencao, docNFE::Iss, &TValores::ValorIssRetido},
    {docNFE::Retencao, docNFE::Irrf, &TValores::ValorIr},
    {docNFE::Retencao, docNFE::Pis, &TValores::ValorPis},
    {docNFE::Retencao, docNFE::Cofins, &TValores::ValorCofins},
    {docNFE::Retencao, docNFE::Csll, &TValores::ValorCsll},
    {docNFE::Retencao, docNFE::Inss, &TValores::ValorInss},
};

// The fields of a party, in the order the reader fills them.
using TParteNFE = const Campo* const[11];
// The reader takes these by index, so a position means the same field in both tables: 0 is the
// name, 1 the tax number, 10 the e-mail. Inserting an entry in the middle shifts the fields after
// it.
constexpr TParteNFE kPrestadorNFE = {&docNFE::Nome,
                                     &docNFE::Cnpj,
                                     &docNFE::InscricaoMunicipal,
                                     &docNFE::InscricaoEstadual,
                                     &docNFE::Logradouro,
                                     &docNFE::NumeroEndereco,
                                     &docNFE::Complemento,
                                     &docNFE::Bairro,
                                     &docNFE::Municipio,
                                     &docNFE::Uf,
                                     &docNFE::Email};
// The taker's group names most of its elements differently from the provider's; only name, tax
// number, street and state share their constants.
constexpr TParteNFE kTomadorNFE = {&docNFE::Nome,
                                   &docNFE::Cnpj,
                                   &docNFE::InscrMunicipal,
                                   &docNFE::InscrEstadual,
                                   &docNFE::Logradouro,
                                   &docNFE::NumeroTomador,
                                   &docNFE::ComplementoTomador,
                                   &docNFE::BairroTomador,
                                   &docNFE::MunicipioTomador,
                                   &docNFE::Uf,
                                   &docNFE::EmailTomador};

} // namespace

// A plain, case-sensitive text search made before any parsing. A document without that exact
// closing tag, unprefixed, is read as an RPS.
TtpXML TNFSeR_NFEletronica::IdentificarXmlNFSe(const QString& AArquivo) {
    return AArquivo.contains(QStringLiteral("</%1>").arg(QLatin1String(docNFE::Raiz))) ? TtpXML::txmlNFSe
                                                                                       : TtpXML::txmlRPS;
}

// Failure shows only as an exception, since the return value is always true. The nodes read belong
// to Document(), so it is cleared only after the chosen reader has finished.
bool TNFSeR_NFEletronica::LerXml() {
    LerEmRascunho([this] {
        const No raiz = IniciarLeitura();
        // Set before either reader runs. The city's own document has no step that changes it, so
        // there stNenhum stays.
        NFSe->Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
        if (tpXML == TtpXML::txmlNFSe)
            LerXmlNfseNFEletronica(raiz);
        else
            LerXmlRps(raiz);
        Document().Clear();
    });
    return true;
}

bool TNFSeR_NFEletronica::LerIni() {
    // The base reads first and may have filled the due date by itself. By then a given date and a
    // defaulted one look alike, so the text is loaded again to see whether the key was really
    // there. A key holding only blanks counts as missing.
    const bool r = TNFSeR_ABRASFv1::LerIni();
    TabelaCidades ini;
    ini.Carregar(QString::fromUtf8(Arquivo));
    // The form's default (the moment of reading) would invent a due date the city then charges.
    if (ini.ReadString(QStringLiteral("CondicaoPagamento"), QStringLiteral("DataVencimento"), QString())
            .trimmed()
            .isEmpty())
        NFSe->CondicaoPagamento.DataVencimento = QDateTime();
    return r;
}

void TNFSeR_NFEletronica::LerXmlNfseNFEletronica(No ARaiz) {
    TNFSe& n = *NFSe;
    const No nf = lanfe::filho(ARaiz, docNFE::NF);
    n.Numero = lanfe::texto(nf, docNFE::Numero);
    n.DataEmissao = dataNFSE(nf, docNFE::DataEmissao);
    n.IdentificacaoRps.Numero = lanfe::texto(nf, docNFE::Referencia);
    const QString item = lanfe::texto(nf, docNFE::CodigoServico);
    // The description is looked up by the completed code, so the completion has to come first.
    // Without a code both fields keep what they had.
    if (!item.isEmpty()) {
        n.Servico.ItemListaServico = CompletarItemListaServico(item);
        n.Servico.xItemListaServico = BuscarDescricaoServico(n.Servico.ItemListaServico);
    }
    TValores& v = n.Servico.Valores;
    for (const TValorNFSE& k : kValoresNFSE) {
        // A missing group leaves its fields untouched, while a group that is present without the
        // element sets the field to zero.
        const No grupo = k.grupo ? lanfe::filho(ARaiz, k.grupo) : ARaiz;
        if (grupo)
            v.*k.campo = valorNFSE(grupo, k.elemento);
    }
    TCondicaoPagamento& c = n.CondicaoPagamento;
    c.InstrucaoPagamento = lanfe::texto(ARaiz, docNFE::InstrucaoPagamento);
    c.DataCriacao = dataNFSE(ARaiz, docNFE::DataCriacao);
    c.DataVencimento = dataNFSE(ARaiz, docNFE::DataVencimento);
    // Guarded because an empty text is not a number: no instalments given is recorded as 0.
    const QString parcelas = lanfe::texto(ARaiz, docNFE::Parcelas);
    c.QtdParcela =
        parcelas.isEmpty() ? 0 : int(talvex::dfe::inteiroDe(parcelas, docNFE::Parcelas.tagTexto()));

    // Fills provider and taker alike, with the table as the only difference. Without the group the
    // party stays as it was; with it all eleven fields are assigned, and those the document lacks
    // are set to whatever the empty lookup gives.
    const auto parte = [](No g, TIdentificacao& id, QString& nome, TEndereco& e, TContato& ct,
                          const TParteNFE& campos) {
        if (!g)
            return;
        nome = lanfe::texto(g, *campos[0]);
        id.CpfCnpj = lanfe::texto(g, *campos[1]);
        id.InscricaoMunicipal = lanfe::texto(g, *campos[2]);
        id.InscricaoEstadual = lanfe::texto(g, *campos[3]);
        e.Endereco = lanfe::texto(g, *campos[4]);
        e.Numero = lanfe::texto(g, *campos[5]);
        e.Complemento = lanfe::texto(g, *campos[6]);
        e.Bairro = lanfe::texto(g, *campos[7]);
        e.xMunicipio = lanfe::texto(g, *campos[8]);
        e.UF = lanfe::texto(g, *campos[9]);
        ct.Email = lanfe::texto(g, *campos[10]);
    };
    TDadosPrestador& p = n.Prestador;
    parte(lanfe::filho(ARaiz, docNFE::Prestador), p.IdentificacaoPrestador, p.RazaoSocial, p.Endereco,
          p.Contato, kPrestadorNFE);
    TDadosTomador& t = n.Tomador;
    parte(lanfe::filho(ARaiz, docNFE::Tomador), t.IdentificacaoTomador, t.RazaoSocial, t.Endereco, t.Contato,
          kTomadorNFE);

    if (const No servico = lanfe::filho(ARaiz, docNFE::Servico)) {
        // Emptied first so that the document's items replace earlier ones and do not add to them.
        // Without the service group the old list stays.
        n.Servico.ItemServico.Clear();
        for (const auto& c2 : servico->Childrens()) {
            // Children also include nodes that are not elements, such as text between tags, and
            // only elements named exactly Item become entries.
            if (c2->NodeType() != TRUVeXmlNodeType::ntElement ||
                c2->LocalName() != QLatin1String(docNFE::Item))
                continue;
            TItemServicoCollectionItem* i = n.Servico.ItemServico.New();
            i->Quantidade = valorNFSE(c2.get(), docNFE::Quantidade);
            i->Unidade = lanfe::texto(c2.get(), docNFE::Unidade);
            // The note's line-break marker is turned into a real line break, the reverse of what
            // is done to a description when it is written.
            i->Descricao =
                lanfe::texto(c2.get(), docNFE::Descricao).replace(FpQuebradeLinha, QStringLiteral("\r\n"));
            i->ValorUnitario = valorNFSE(c2.get(), docNFE::ValorUnitario);
            i->ValorTotal = valorNFSE(c2.get(), docNFE::Valor);
        }
    }
    n.Assinatura = lanfe::texto(ARaiz, docNFE::Assinatura);
    // Runs after the loop over kValoresNFSE, which fills most of the terms. With services of 1000,
    // deductions of 100, withheld ISS of 20 and no discounts, the net is 1000 - 120 = 880, and the
    // note's total below stays 1000.
    v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado +
                                            v.DescontoIncondicionado + v.ValorIssRetido);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

// --- client ------------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceNFEletronica::Tabela() const {
    return &clienteNFEletronica();
}

// Two sibling elements without a parent, ready to stand next to the message parameters. Both
// values are escaped, since the table embeds this text raw and a "&" in a key would otherwise
// break the envelope. With settings of another type both elements are sent empty.
QString TRUVeNFSeXWebserviceNFEletronica::Token() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const QString nick = c ? c->Geral().Emitente.WSChaveAcesso : QString();
    const QString pass = c ? c->Geral().Emitente.WSChaveAutoriz : QString();
    return QStringLiteral("<ws:token_nick>") + nick.toHtmlEscaped() + QStringLiteral("</ws:token_nick>") +
           QStringLiteral("<ws:token_pass>") + pass.toHtmlEscaped() + QStringLiteral("</ws:token_pass>");
}

QString TRUVeNFSeXWebserviceNFEletronica::operacao(TMetodo AMetodo, const QString& AMSG) {
    // The NFS-e query takes the token first; every other operation after the message.
    const bool tokenPrimeiro = AMetodo == TMetodo::tmConsultarNFSe;
    // The two texts are matched to the row's parts by position. In the upload the message
    // therefore ends up inside "ws:doc" and the token follows it outside.
    return ExecutarOperacao(*clienteNFEletronica().Linha(AMetodo), tokenPrimeiro ? Token() : AMSG,
                            tokenPrimeiro ? AMSG : Token());
}

// Here and in the four methods below the ABRASF header is ignored: the service has no place for
// it, and the token takes the second part of the body.
QString TRUVeNFSeXWebserviceNFEletronica::Recepcionar(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmRecepcionar, AMSG);
}
QString TRUVeNFSeXWebserviceNFEletronica::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmConsultarNFSePorRps, AMSG);
}
QString TRUVeNFSeXWebserviceNFEletronica::ConsultarNFSe(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmConsultarNFSe, AMSG);
}
QString TRUVeNFSeXWebserviceNFEletronica::ConsultarLinkNFSe(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmConsultarLinkNFSe, AMSG);
}
QString TRUVeNFSeXWebserviceNFEletronica::Cancelar(const QString&, const QString& AMSG) {
    return operacao(TMetodo::tmCancelarNFSe, AMSG);
}

// --- provider ----------------------------------------------------------------------------------------------

namespace providers {

using namespace abrasf2;

namespace {
// The content is escaped, so pass plain values only. Several parameters are made by joining the
// results of several calls, not by nesting them.
QString elWs(const char* nome, const QString& conteudo) {
    return el(QStringLiteral("ws:"), QString::fromLatin1(nome), EscaparTextoXml(conteudo));
}
// Tells a result that carries XML from a plain text such as a number or a sentence. Both signs
// must occur, so "12 > 5" still counts as plain.
bool temMarcacao(const QString& t) {
    return t.contains(QLatin1Char('<')) && t.contains(QLatin1Char('>'));
}
} // namespace

QString TRUVeNFSeProviderNFEletronica::MontarIdLote(const QString& ALote) {
    return AtributoIdentificador(ALote);
}

// The upload address stands for the whole service, also when another operation asks. An empty
// address, or one without a scheme, gives an empty host, which the link check treats as matching
// nothing.
QString TRUVeNFSeProviderNFEletronica::HostServico() const {
    const bool hom = Owner().Configuracoes().WebServices().AmbienteCodigo() == 2;
    const TWebserviceInfo& i = hom ? ConfigWebServices.Homologacao() : ConfigWebServices.Producao();
    return QUrl(i.Recepcionar.trimmed()).host();
}

// The return value says only that the result element was found; whether the operation worked is in
// R.Sucesso. A caller may thus get true together with errors. AErro judges the trimmed text and is
// asked only when it has no markup. ATexto is not assigned when the element is missing.
bool TRUVeNFSeProviderNFEletronica::LerResultado(TNFSeWebserviceResponse& R, const char* AResultado,
                                                 const std::function<bool(const QString&)>& AErro,
                                                 QString& ATexto) {
    bool lido = false;
    LerRetorno(R, [&](No raiz) {
        // The result is accepted both as the root itself and under it, since cleaning the envelope
        // may leave either.
        const No r = raiz->LocalName() == QLatin1String(AResultado) ? raiz : filho(raiz, AResultado);
        if (!r) {
            AdicionarSemResultado(R, AResultado);
            return;
        }
        ATexto = texto(r).trimmed();
        // The city's markup inside the result: its message list, read as the family reads one.
        if (r != raiz)
            LerMensagensRetorno(r, R);
        // The city's sentence becomes the error message word for word, with no code because a
        // plain text brings none.
        if (!temMarcacao(ATexto) && AErro(ATexto))
            AdicionarErro(R, QString(), ATexto);
        lido = true;
    });
    // Computed after the callback, so errors recorded while the answer was being loaded count too.
    // If the callback never reached the result, lido is still false and so is Sucesso.
    R.Sucesso = lido && R.Erros().Count() == 0;
    return lido;
}

void TRUVeNFSeProviderNFEletronica::AdicionarSemResultado(TNFSeWebserviceResponse& R,
                                                          const char* AResultado) {
    AdicionarErro(R, QStringLiteral("X201"),
                  QStringLiteral("A resposta do WebService não traz o resultado %1: não é uma resposta do "
                                 "provedor e nada foi lido. Tente novamente mais tarde.")
                      .arg(QLatin1String(AResultado)));
}

// The upload answers with the number of the note. "1234" is note 1234; "0", "-3" or a sentence,
// which converts to 0, is an error. LerResultado returns true for these as well, so the number is
// held at zero or above and becomes "0".
void TRUVeNFSeProviderNFEletronica::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    QString t;
    if (!LerResultado(
            R, "UploadArquivoResult", [](const QString& x) { return x.toLongLong() <= 0; }, t))
        return;
    if (!temMarcacao(t))
        R.NumeroNota = QString::number(qMax(0LL, t.toLongLong()));
}

void TRUVeNFSeProviderNFEletronica::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R,
                                                                    TNFSeParamsResponse&) {
    R.ArquivoEnvio = elWs("referencia", R.NumeroRps);
}

void TRUVeNFSeProviderNFEletronica::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    QString t;
    // The comparison is case-sensitive. A plain text without the word is recorded as an error and
    // leaves number and state unset.
    const auto emitida = [](const QString& x) { return x.contains(QLatin1String("EMITIDA")); };
    if (!LerResultado(
            R, "Consulta_Ref_DetalheResult", [&](const QString& x) { return !emitida(x); }, t))
        return;
    // The number is taken from the digits of the sentence: a text such as "NOTA 123 EMITIDA" gives
    // "123", and the whole sentence becomes the state.
    if (!temMarcacao(t) && emitida(t)) {
        R.NumeroNota = talvex::text::onlyDigits(t);
        R.Situacao = t;
    }
}

void TRUVeNFSeProviderNFEletronica::GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& R,
                                                              TNFSeParamsResponse&) {
    // The method is fixed here whatever kind of query was asked for, because the service offers a
    // single one, by number. Only the first number of the range is sent, reduced to digits.
    R.Metodo = TMetodo::tmConsultarNFSe;
    R.ArquivoEnvio = elWs("numNota", talvex::text::onlyDigits(R.InfConsultaNFSe().NumeroIniNFSe));
}

// Does not use LerResultado, because this result holds whole documents and not a text to judge.
// The path is result, list of notes, then one element per note.
void TRUVeNFSeProviderNFEletronica::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    LerRetorno(R, [&](No raiz) {
        const No res = raiz->LocalName() == QLatin1String(docNFE::ConsultaXmlNotaResult)
                           ? raiz
                           : filho(raiz, docNFE::ConsultaXmlNotaResult);
        // X201 is added only when nothing else was recorded, so that an error already found is not
        // buried under a second one.
        if (!res) {
            // Not the service's answer (a server's page, another document): nothing read, and said so.
            if (R.Erros().Count() == 0)
                AdicionarSemResultado(R, docNFE::ConsultaXmlNotaResult);
            return;
        }
        const No xml = filho(res, docNFE::XmlNotas);
        const TRUVeXmlNodeArray notas =
            xml ? xml->Childrens().FindAllAnyNs(QString::fromLatin1(docNFE::Raiz)) : TRUVeXmlNodeArray();
        // A missing list and an empty list end the same way, as an error: a query that finds
        // nothing is not a success.
        if (notas.empty()) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        for (const TRUVeXmlNode* n : notas) {
            const QString numero = texto(filho(n, docNFE::NF), docNFE::Numero);
            // Without a number the note cannot be matched to one in the list. Reading stops here;
            // the notes handled before it stay assigned and stored, though Sucesso ends up false.
            if (numero.isEmpty()) {
                AdicionarErro(R, QStringLiteral("X203"),
                              QStringLiteral("Uma NFS-e retornada não traz o grupo NF com o seu Numero."));
                return;
            }
            // Overwritten on each pass, so with several notes the response keeps the number of the
            // last one.
            R.NumeroNota = numero;
            // The number is used to look for a note already in the list, so the XML can go to that
            // one. Each note is serialised by itself, apart from the answer around it, and the
            // file is written after the assignment.
            TNotaFiscal* nota =
                AtribuirXmlNFSe(Owner().NotasFiscais().FindByNFSe(numero), QString::fromUtf8(n->OuterXml()));
            GravarArquivoNFSe(*nota);
        }
    });
    R.Sucesso = R.Erros().Count() == 0;
}

// The request carries both numbers, so both are required. The check stops at the first one
// missing, and ArquivoEnvio is then not filled.
void TRUVeNFSeProviderNFEletronica::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    const TInfConsultaLinkNFSe& i = R.InfConsultaLinkNFSe();
    if (i.NumeroNFSe.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    if (i.NumeroRps == 0) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    R.ArquivoEnvio = elWs("referencia", QString::number(i.NumeroRps)) + elWs("num_NF", i.NumeroNFSe);
}

// The replacement has to come before LerResultado, which parses the answer. It does no harm to a
// link already escaped, because "&amp;b=" does not contain "&b=".
void TRUVeNFSeProviderNFEletronica::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    // A link with that query parameter is no entity: escaped so that the answer loads.
    R.ArquivoRetorno.replace(QStringLiteral("&b="), QStringLiteral("&amp;b="));
    const QString host = HostServico();
    // A first, loose sorting. A text naming the city's host is no error, nor is one whose digits
    // fit in 64 bits; "Nota inexistente" has no digits and is one. A bare "123" passes here and is
    // turned down by the address check below.
    const auto erro = [&](const QString& x) {
        const QString d = talvex::text::onlyDigits(x);
        bool cabe = false;
        d.toLongLong(&cabe);
        return !(!host.isEmpty() && x.contains(host, Qt::CaseInsensitive)) && (d.isEmpty() || !cabe);
    };
    QString t;
    if (!LerResultado(R, "Consulta_LinkResult", erro, t) || temMarcacao(t) || R.Erros().Count())
        return;
    // Only an http(s) address on the city's own host becomes the link, cut at a blank or a control.
    QString link = t;
    // When no such character is found, the search ends at the end of the text, fim equals its
    // length and nothing is cut.
    const qsizetype fim =
        std::find_if(link.cbegin(), link.cend(),
                     [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; }) -
        link.cbegin();
    link.truncate(fim);
    // Strict parsing makes a malformed address invalid instead of repairing it. The host must now
    // be equal, not merely contained: an address that has the city's host only in its path or
    // query got past the first sorting but fails here, as does one with user data before the host.
    const QUrl url(link, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (url.isValid() && (esquema == QLatin1String("https") || esquema == QLatin1String("http")) &&
        !host.isEmpty() && url.host().compare(host, Qt::CaseInsensitive) == 0 && url.userInfo().isEmpty())
        R.Link = link;
    else {
        AdicionarErro(R, QString(),
                      QStringLiteral("O provedor não retornou um endereço da NFS-e no seu próprio site: ") +
                          t);
        // LerResultado had already set success, as there were no errors at that point, so it has
        // to be withdrawn by hand.
        R.Sucesso = false;
    }
}

void TRUVeNFSeProviderNFEletronica::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                             TNFSeParamsResponse&) {
    // Number and reason are the only parameters. The reason is free text, which elWs escapes.
    const TInfCancelamento& i = R.InfCancelamento();
    R.ArquivoEnvio = elWs("nNF", i.NumeroNFSe) + elWs("motivo", i.MotCancelamento);
}

void TRUVeNFSeProviderNFEletronica::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    QString t;
    // Any plain text, even an empty one, is taken as the city's refusal. Success therefore takes a
    // result with markup from which no error was read. There is nothing further to take from the
    // text, so the return value is not needed.
    LerResultado(
        R, "Cancela_NFeResult", [](const QString&) { return true; }, t);
}

} // namespace providers

} // namespace talvex::nfse
