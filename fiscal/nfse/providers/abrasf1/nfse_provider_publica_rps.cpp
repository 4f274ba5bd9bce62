// Publica's RPS groups, written and read through the descriptions of campos_publica.h.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/campos_abrasf_reforma.h"
#include "fiscal/nfse/campos_nacional_serv.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/providers/abrasf/campos_provedor.h"
#include "fiscal/nfse/providers/abrasf1/campos_publica.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_publica.h"

namespace talvex::nfse {

namespace cp = campos::publica;
namespace ra1 = campos::abrasf1;
namespace lr1 = campos::leitura::abrasf1;
namespace la = leitura_abrasf;

namespace {

// The same group read back into the recipient's or the property's fields.
struct EnderecoLido {
    // Each member is a reference into the note, so an instance lives only for the call that fills
    // it. Callers initialise it by position, and the first five are all text: swapping xLgr and
    // nro would still compile and store the street as the number.
    QString &cep, &xLgr, &nro, &xBairro, &xCpl;
    int& cPais;
    QString &uf, &descricaoMunicipio;
    int& codigoMunicipio;
};

// Shared by the recipient and the property, whose address groups have the same shape. Without the
// group the nine fields stay as they were; with it all nine are assigned.
void lerEnderecoDestino(la::No g, const EnderecoLido& x) {
    const la::No e = la::filho(g, cp::EnderecoDestino::nome);
    if (!e)
        return;
    namespace a = cp::EnderecoDestino;
    x.cep = la::texto(e, a::Cep);
    x.xLgr = la::texto(e, a::Logradouro);
    x.nro = la::texto(e, a::Numero);
    x.xBairro = la::texto(e, a::Bairro);
    x.xCpl = la::texto(e, a::Complemento);
    x.cPais = la::inteiro(e, a::CodigoPais);
    x.uf = la::texto(e, a::Uf);
    x.descricaoMunicipio = la::texto(e, a::DescricaoMunicipio);
    x.codigoMunicipio = la::inteiro(e, a::CodigoMunicipio);
}

// Ownership of the child passes to the parent. A null child is skipped, so an optional field or
// group can be handed over unchecked; with a null parent the child is released when the call ends.
void anexar(TRUVeXmlNode* pai, std::unique_ptr<TRUVeXmlNode> filho) {
    if (pai && filho)
        pai->AppendChild(std::move(filho));
}

// The recipient's type by its document: none, CPF, CNPJ, or abroad (a NIF, whatever else is held).
QString tipoDestinatario(const TDadosdaPessoa& d) {
    if (!d.NIF.isEmpty())
        return QStringLiteral("3");
    QString doc;
    // Punctuation is dropped but letters are kept, so a CNPJ that contains letters still counts at
    // its full length.
    for (const QChar c : d.CNPJCPF.trimmed())
        if (c.isLetterOrNumber())
            doc += c;
    if (doc.isEmpty())
        return QStringLiteral("0");
    // The length decides: a CNPJ formatted in 18 characters shrinks to 14 and gives "2", a CPF
    // formatted in 14 shrinks to 11 and gives "1". Measured with its punctuation, that CPF would
    // pass for a CNPJ.
    return doc.size() >= 12 ? QStringLiteral("2") : QStringLiteral("1");
}

// The names the city's layouts use: the recipient's type by its document, the national codes.
const leiaute::Ganchos& ganchosPublica() {
    // Built on the first call and then shared by writers and readers, so the hooks keep no note of
    // their own: each takes the note or the writer from the context it is given.
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos r;
        r.escritoTexto("tipoDestinatario",
                       [](const leiaute::Contexto& c) { return tipoDestinatario(c.nota.IBSCBS.dest); });
        r.codigoEscrito("cstPisCofins", &CSTToStr)
            .codigoEscrito("tipoRetencaoPisCofins", &tpRetPisCofinsToStr)
            .codigoEscrito("tipoImunidade", &tpImunidadeToStr);
        // Registered in both directions because LerCondicaoPagamento reads the payment condition
        // through these hooks too. The three codes above are only written through them and are
        // read back with lerCodigo.
        r.codigos("condicaoPagamento", &IRUVeNFSeXProvider::CondicaoPagToStr,
                  &IRUVeNFSeXProvider::StrToCondicaoPag);
        // The taker's complement and country in the occurrences the writer sets; the country also where the
        // city is abroad.
        const auto publica = [](const leiaute::Contexto& c) -> TNFSeW_Publica& {
            // The cast is not checked at run time, so a layout that uses the taker's hooks has to
            // be written by a TNFSeW_Publica.
            return static_cast<TNFSeW_Publica&>(*c.escritor);
        };
        r.ocorrencias("complementoTomador", [publica](const leiaute::Contexto& c) {
             return publica(c).NrOcorrComplTomador;
         }).ocorrencias("paisTomador", [publica](const leiaute::Contexto& c) {
            return publica(c).NrOcorrCodigoPaisTomador;
        });
        // A city held as "9999999" brings the country in even when NrOcorrCodigoPaisTomador is 0;
        // with any other city the country depends on that setting being 1.
        r.condicao("paisTomador", [publica](const leiaute::Contexto& c) {
            return SomenteDigitos(c.nota.Tomador.Endereco.CodigoMunicipio) == QLatin1String("9999999") ||
                   publica(c).NrOcorrCodigoPaisTomador == 1;
        });
        return r;
    }();
    return g;
}

// A code read through its table, refused naming the element when unknown; absent leaves the value.
template <class E>
void lerCodigo(la::No g, const Campo& c, E (*conversao)(bool&, const QString&), E& destino) {
    destino = la::codigo(
        g, c, [conversao](bool& ok, const QString& t) { return conversao(ok, t); }, destino);
}

} // namespace

// --- writer

TNFSeW_Publica::No TNFSeW_Publica::GerarServico() {
    // The base builds the group and the city's fields are appended behind its own, so the order of
    // these calls is the order of the elements in the message. Moving a call moves its element.
    No s = TNFSeW_ABRASFv1::GerarServico();
    const TDadosServico& v = NFSe->Servico;
    namespace c = cp::Servico;
    anexar(s.get(), talvex::dfe::escreverCampo(*this, c::CodigoMunicipioLocalPrestacao,
                                               v.CodigoMunicipioLocalPrestacao, 0));
    // The country of the place of service is taken from the service provider's address, and
    // LerServico stores it back there.
    anexar(s.get(), talvex::dfe::escreverCampo(*this, c::CodigoPaisLocalPrestacao,
                                               NFSe->Prestador.Endereco.CodigoPais, 0));
    anexar(s.get(), talvex::dfe::escreverCampo(*this, c::cNBS, v.CodigoNBS, 0));
    // The currency decides: with tpMoeda at 0 the foreign trade group is left out even if its
    // other fields are filled. The internal currency code becomes the ISO one on the way out, and
    // LerServico does the reverse.
    if (v.comExt.tpMoeda > 0)
        anexar(s.get(),
               reforma::GerarComExt(*this, v.comExt, campos::reforma::vServMoeda, &CodigoMoedaToCodigoISO));
    return s;
}

TNFSeW_Publica::No TNFSeW_Publica::GerarValores() {
    No v = TNFSeW_ABRASFv1::GerarValores();
    const TValores& x = NFSe->Servico.Valores;
    anexar(v.get(), talvex::dfe::escreverCampo(*this, cp::Valores::UnidadeServico, x.UnidadeServico, 0));
    const TtribFed& f = x.tribFed;
    // One retained amount or a CST is enough to bring in the group. Rates alone are not: a
    // pAliqPis of 0.65 with cstVazio and no retention writes no federal taxes.
    if (f.vRetCP > 0 || f.vRetIRRF > 0 || f.vRetCSLL > 0 || f.CST != TCST::cstVazio)
        anexar(v.get(), leiaute::escrever(*this, cp::leiautes::tributosFederais, *NFSe, ganchosPublica()));
    // LerValores takes the mere presence of this group as immunity, so writing it for another
    // tribISSQN would change the note when it is read back.
    if (x.tribMun.tribISSQN == TtribISSQN::tiImunidade)
        anexar(v.get(), leiaute::escrever(*this, cp::leiautes::tribMun, *NFSe, ganchosPublica()));
    return v;
}

// The base version is not called, so the whole group comes from the city's layout. An address
// without data yields null, which means no group rather than an empty one.
TNFSeW_Publica::No TNFSeW_Publica::GerarEnderecoTomador() {
    if (abrasf::EnderecoSemDados(NFSe->Tomador.Endereco))
        return nullptr;
    return leiaute::escrever(*this, cp::leiautes::enderecoTomador, *NFSe, ganchosPublica());
}

TNFSeW_Publica::No TNFSeW_Publica::GerarConstrucaoCivil() {
    const int tipo = NFSe->ConstrucaoCivil.Tipo;
    // Any type other than 1 or 2, such as 0, leaves the group out even when the work's code or its
    // Art is filled.
    if (tipo != 1 && tipo != 2)
        return nullptr;
    return leiaute::escrever(*this, cp::leiautes::construcaoCivil, *NFSe, ganchosPublica());
}

TNFSeW_Publica::No TNFSeW_Publica::GerarCondicaoPagamento() {
    // A payment condition without a single instalment is not written.
    if (NFSe->CondicaoPagamento.Parcelas.Count() == 0)
        return nullptr;
    return leiaute::escrever(*this, cp::leiautes::condicaoPagamento, *NFSe, ganchosPublica());
}

TNFSeW_Publica::No TNFSeW_Publica::GerarDestinatario() {
    // The name is the test for a recipient: a document or an address without xNome produces no
    // group.
    if (NFSe->IBSCBS.dest.xNome.isEmpty())
        return nullptr;
    return leiaute::escrever(*this, cp::leiautes::destinatario, *NFSe, ganchosPublica());
}

TNFSeW_Publica::No TNFSeW_Publica::GerarDadosImovel() {
    const TDadosimovel& m = NFSe->IBSCBS.imovel;
    // One of the three is enough: the CIB, the national postal code or the foreign one. A street
    // alone does not bring the group in.
    if (m.cCIB.isEmpty() && m.ender.CEP.isEmpty() && m.ender.endExt.cEndPost.isEmpty())
        return nullptr;
    return leiaute::escrever(*this, cp::leiautes::imovel, *NFSe, ganchosPublica());
}

// --- reader

bool TNFSeR_Publica::LerIni() {
    // The base has to run first, because it fills the instalments corrected below.
    if (!TNFSeR_ABRASFv1::LerIni())
        return false;
    // An instalment without its due date has none: never the moment the form was read.
    ini::IniLido texto(TextoIniDeEntrada());
    TParcelasCollection& parcelas = NFSe->CondicaoPagamento.Parcelas;
    for (int i = 0; i < parcelas.Count(); ++i) {
        bool ausente = false;
        // The instalment at index 0 is looked up in section number 1, the next in number 2, so the
        // collection must still be in the order of the sections.
        const QString v = ini::lerValorIni(texto, ini::secaoNumerada("Parcelas", i + 1, 2),
                                           QStringLiteral("DataVencimento"), QString(), &ausente);
        // A blank key counts as a missing one. The null QDateTime marks the absence of a due date;
        // a date that was given keeps the value already read.
        if (ausente || v.trimmed().isEmpty())
            parcelas[i]->DataVencimento = QDateTime();
    }
    return true;
}

void TNFSeR_Publica::LerInfNfse(No ANode) {
    TNFSeR_ABRASFv1::LerInfNfse(ANode);
    // Both are looked for directly under the note's inner group. The property needs no call of its
    // own, since LerDestinatario reads it as well.
    if (const No inf = la::filho(ANode, ra1::InfNfse::grupo)) {
        LerCondicaoPagamento(inf);
        LerDestinatario(inf);
    }
}

void TNFSeR_Publica::LerServico(No ANode) {
    TNFSeR_ABRASFv1::LerServico(ANode);
    const No g = la::filho(ANode, ra1::Servico::grupo);
    if (!g)
        return;
    TDadosServico& s = NFSe->Servico;
    namespace c = cp::Servico;
    s.CodigoMunicipioLocalPrestacao = la::inteiro(g, c::CodigoMunicipioLocalPrestacao);
    // Assigned only when the element is there: the target is the service provider's own address,
    // and an absent element must not overwrite a country already held.
    if (la::filho(g, c::CodigoPaisLocalPrestacao.tag))
        NFSe->Prestador.Endereco.CodigoPais = la::inteiro(g, c::CodigoPaisLocalPrestacao);
    s.CodigoNBS = la::texto(g, c::cNBS);
    const No e = la::filho(g, cp::Servico::comExt);
    if (!e)
        return;
    namespace x = campos::nacional::comExt;
    TComExterior& ce = s.comExt;
    lerCodigo(e, x::mdPrestacao, &StrTomdPrestacao, ce.mdPrestacao);
    lerCodigo(e, x::vincPrest, &StrTovincPrest, ce.vincPrest);
    const int iso = la::inteiro(e, x::tpMoeda);
    ce.tpMoeda = CodigoISOToCodigoMoeda(iso);
    // A result of 0 stands for a code the conversion does not know. A positive ISO code that ends
    // up as 0 stops the reading with that code in the message, instead of silently losing the
    // currency; an ISO value of 0 raises nothing.
    if (iso > 0 && ce.tpMoeda == 0)
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em tpMoeda: '%1' não é um código de moeda conhecido").arg(iso));
    ce.vServMoeda = la::decimal(e, campos::reforma::vServMoeda);
    lerCodigo(e, x::mecAFComexP, &StrTomecAFComexP, ce.mecAFComexP);
    lerCodigo(e, x::mecAFComexT, &StrTomecAFComexT, ce.mecAFComexT);
    lerCodigo(e, x::movTempBens, &StrToMovTempBens, ce.movTempBens);
    ce.nDI = la::texto(e, x::nDI);
    ce.nRE = la::texto(e, x::nRE);
    ce.mdic = la::inteiro(e, x::mdic);
}

void TNFSeR_Publica::LerValores(No ANode) {
    TNFSeR_ABRASFv1::LerValores(ANode);
    const No g = la::filho(ANode, ra1::Valores::grupo);
    if (!g)
        return;
    TValores& v = NFSe->Servico.Valores;
    v.UnidadeServico = la::texto(g, cp::Valores::UnidadeServico);
    // The base and the rates are assigned whenever the PIS/COFINS group is found inside the
    // federal taxes; the two codes keep their earlier value if their elements are absent.
    if (const No pc = la::filho(la::filho(g, cp::Valores::TributosFederais), cp::PisCofins::grupo)) {
        namespace p = cp::PisCofins;
        TtribFed& f = v.tribFed;
        lerCodigo(pc, p::CST, &StrToCST, f.CST);
        f.vBCPisCofins = la::decimal(pc, p::ValorBaseCalculoPisCofins);
        f.pAliqPis = la::decimal(pc, p::PercentualAliquotaPis);
        f.pAliqCofins = la::decimal(pc, p::PercentualAliquotaCofins);
        lerCodigo(pc, p::TipoRetencaoPisCofins, &StrTotpRetPisCofins, f.tpRetPisCofins);
    }
    if (const No m = la::filho(g, cp::tribMun::nome)) {
        // Finding the element is enough to set immunity, because GerarValores writes it in that
        // case only; the kind of immunity is then read from inside it.
        v.tribMun.tribISSQN = TtribISSQN::tiImunidade;
        lerCodigo(m, cp::tribMun::tpImunidade, &StrTotpImunidade, v.tribMun.tpImunidade);
    }
}

void TNFSeR_Publica::LerTomador(No ANode) {
    TNFSeR_ABRASFv1::LerTomador(ANode);
    const No t = la::filho(ANode, lr1::Tomador);
    if (const No e = la::filho(t, cp::Endereco::grupo)) {
        TEndereco& x = NFSe->Tomador.Endereco;
        const QString municipio = la::texto(e, cp::Endereco::Municipio);
        // An empty or absent element must not wipe a city name already held.
        if (!municipio.isEmpty())
            x.xMunicipio = municipio;
        x.CodigoPais = la::inteiro(e, cp::Endereco::CodigoPais);
    }
}

// The base version is not called; the group is read by the city's own element names, and without
// it the building work stays as it was.
void TNFSeR_Publica::LerConstrucaoCivil(No ANode) {
    const No g = la::filho(ANode, cp::ConstrucaoCivil::nome);
    if (!g)
        return;
    namespace c = cp::ConstrucaoCivil;
    TDadosConstrucaoCivil& x = NFSe->ConstrucaoCivil;
    x.Tipo = la::inteiro(g, c::TipoIdentificacaoObra);
    x.CodigoObra = la::texto(g, c::CodigoObra);
    x.Art = la::texto(g, c::Art);
    if (const No e = la::filho(g, cp::EnderecoCompleto::nome)) {
        namespace ec = cp::EnderecoCompleto;
        TEndereco& a = x.Endereco;
        a.CEP = la::texto(e, ec::Cep);
        a.Endereco = la::texto(e, ec::Logradouro);
        a.Numero = la::texto(e, ec::Numero);
        a.Bairro = la::texto(e, ec::Bairro);
        // The city code is text in this address but an integer in the recipient's and the
        // property's, which is why lerEnderecoDestino does not serve here.
        a.CodigoMunicipio = la::texto(e, ec::CodigoMunicipio);
        a.Complemento = la::texto(e, ec::Complemento);
        a.UF = la::texto(e, ec::Uf);
        a.CodigoPais = la::inteiro(e, ec::CodigoPais);
    }
    // The work's CIB is kept in inscImobFisc, whereas LerImovelDaCidade has a separate field for
    // each of the two.
    x.inscImobFisc = la::texto(g, c::Cib);
}

void TNFSeR_Publica::LerCondicaoPagamento(No ANode) {
    // Uses the same layout and hooks as GerarCondicaoPagamento, so a change to the description
    // alters writing and reading together.
    if (const No c = la::filho(ANode, cp::CondicaoPagamento::nome))
        leiaute::ler(*this, c, cp::leiautes::condicaoPagamento, *NFSe, ganchosPublica());
}

void TNFSeR_Publica::LerDestinatario(No ANode) {
    // The property goes first because this method returns early without a recipient, and a note
    // can have a property and no recipient.
    LerImovelDaCidade(ANode);
    const No g = la::filho(ANode, cp::Destinatario::nome);
    if (!g)
        return;
    namespace c = cp::Destinatario;
    TDadosdaPessoa& d = NFSe->IBSCBS.dest;
    // Abroad ("3") the identification is the CPF or CNPJ when one was held, else the NIF.
    const QString id = la::texto(g, c::Identificacao);
    // The whole text must be 11 or 14 digits. With type "3", eleven digits go to CNPJCPF and
    // "AB-4471" goes to the NIF; with another type the test does not matter.
    static const QRegularExpression documento(QStringLiteral("^([0-9]{11}|[0-9]{14})$"));
    if (la::texto(g, c::TipoDestinatario) == QLatin1String("3") && !documento.match(id).hasMatch())
        d.NIF = id;
    else
        d.CNPJCPF = id;
    d.TipoServico = la::texto(g, c::TipoServico);
    d.xNome = la::texto(g, c::Nome);
    d.fone = la::texto(g, c::Fone);
    d.email = la::texto(g, c::Email);
    Tender& x = d.ender;
    // The values follow the order of EnderecoLido's members. The postal code and the city go to
    // the national part of the address and the country to the foreign part, whichever kind of
    // recipient it is.
    lerEnderecoDestino(g, {x.endNac.CEP, x.xLgr, x.nro, x.xBairro, x.xCpl, x.endExt.cPais, x.UF,
                           x.DescricaoMunicipio, x.endNac.cMun});
}

void TNFSeR_Publica::LerImovelDaCidade(No ANode) {
    const No g = la::filho(ANode, cp::Imovel::nome);
    if (!g)
        return;
    namespace c = cp::Imovel;
    TDadosimovel& m = NFSe->IBSCBS.imovel;
    m.inscImobFisc = la::texto(g, c::InscImob);
    m.cCIB = la::texto(g, c::CIB);
    TenderImovel& x = m.ender;
    // Unlike the recipient's, the property's postal code and city code lie in the address itself;
    // only the country is in endExt.
    lerEnderecoDestino(g, {x.CEP, x.xLgr, x.nro, x.xBairro, x.xCpl, x.endExt.cPais, x.UF,
                           x.DescricaoMunicipio, x.CodigoMunicipio});
}

} // namespace talvex::nfse
