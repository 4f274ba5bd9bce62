// Centi's NFS-e and RPS reader: the ABRASF 2.02 groups with the city's own shape (the RPS number as
// InfNfse's text, Observacao, IssRetido and Status in InfNfse, the federal amounts in ValoresNfse), the
// service amounts reconciled from both places where they may stand.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_abrasf2_construcao.h"
#include "fiscal/nfse/campos_abrasf2_declaracao.h"
#include "fiscal/nfse/campos_abrasf2_intermediario.h"
#include "fiscal/nfse/campos_abrasf2_valores.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_centi.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace ra2 = campos::abrasf2;
namespace lr2 = campos::leitura::abrasf2;

namespace {

namespace la = leitura_abrasf;
namespace cc1 = campos::abrasf1::CpfCnpj;
using No = const TRUVeXmlNode*;
using talvex::dfe::Campo;

// What the city puts in its InfNfse under names of its own: the RPS number as the text of IdentificacaoRps
// and the note's remarks.
namespace InfNfseCenti {
inline constexpr Campo IdentificacaoRps = ra2::InfNfse::NumeroRps.comTag("IdentificacaoRps");
inline constexpr Campo Observacao = ra2::InfNfse::InformacoesComplementares.comTag("Observacao");
} // namespace InfNfseCenti

// Trimmed, so an element that holds nothing but white space counts as empty in the tests of the
// helpers below.
QString txt(No pai, const Campo& c) {
    return la::texto(pai, c).trimmed();
}

// Absent, empty and "0.00" all come out as 0. LerValores leans on this: there a 0 means that no
// amount has been read yet.
double dec(No pai, const Campo& c) {
    const QString t = txt(pai, c);
    return t.isEmpty() ? 0 : talvex::dfe::decimalDe(t, c.tagTexto());
}

int inteiroCidade(No pai, const Campo& c) {
    const QString t = txt(pai, c);
    return t.isEmpty() ? 0 : int(talvex::dfe::inteiroDe(t, c.tagTexto()));
}

// An absent or empty date gives a null QDateTime, not an error.
QDateTime instanteCidade(No pai, const Campo& c) {
    const QString t = txt(pai, c);
    return t.isEmpty() ? QDateTime() : talvex::dfe::instanteDe(t, c.tagTexto());
}

// A provider's converter: a code it does not know gives its first value, as the table reads.
template <class F> auto converter(F f, const QString& t) {
    bool ok = false;
    return f(ok, t);
}

// The street, number, complement, district, city and state of an address, as both parties give them.
void enderecoCenti(No e, TEndereco& en) {
    namespace a = ra2::Endereco;
    // The six fields both parties share; CEP and the country code are left to the callers. Every
    // row is assigned, so a second call on the same address also replaces a filled field with an
    // empty text.
    const std::pair<QString TEndereco::*, const Campo*> linhas[] = {
        {&TEndereco::Endereco, &a::Endereco.campo},
        {&TEndereco::Numero, &a::Numero.campo},
        {&TEndereco::Complemento, &a::Complemento.campo},
        {&TEndereco::Bairro, &a::Bairro.campo},
        {&TEndereco::CodigoMunicipio, &a::CodigoMunicipio.campo},
        {&TEndereco::UF, &a::Uf.campo}};
    for (const auto& [membro, campo] : linhas)
        en.*membro = txt(e, *campo);
}

QString semAmp(const QString& s) {
    return la::semAmp(s);
}

// CPF first, else CNPJ, of a CpfCnpj child.
QString documento(No grupo) {
    const No cc = la::filho(grupo, cc1::grupo);
    QString d = txt(cc, cc1::Cpf);
    return d.isEmpty() ? txt(cc, cc1::Cnpj) : d;
}

} // namespace

bool TNFSeR_Centi202::LerXml() {
    const No raiz = IniciarLeitura();
    const bool ok = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
    // Cleared last, since the readers walk the tree through plain node pointers; raiz must not be
    // used after this.
    Document().Clear();
    return ok;
}

// Takes either the parent of Nfse or the Nfse itself. The result is true even when LerInfNfse
// finds no InfNfse and fills nothing, so it does not tell the caller that a note was read.
bool TNFSeR_Centi202::LerXmlNfse(No ANode) {
    const No nfse = la::filho(ANode, campos::retorno::nota::Nfse);
    LerInfNfse(nfse ? nfse : ANode);
    LerCampoLink();
    return true;
}

bool TNFSeR_Centi202::LerXmlRps(No ANode) {
    LerInfDeclaracaoPrestacaoServico(ANode);
    return true;
}

// An absent month of competence gives a null date, while a text that is no ISO date, such as
// "03/2024", throws and ends the reading.
QDateTime TNFSeR_Centi202::LerCompetencia(No ANode) {
    const QString t = txt(ANode, ra2::InfDeclaracaoPrestacaoServico::Competencia);
    if (t.isEmpty())
        return QDateTime();
    // The first ten characters suffice for a plain date and for one with a time or zone behind it:
    // "2024-03-01T00:00:00" and "2024-03-01-03:00" both give 2024-03-01.
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        throw ERUVeException(QStringLiteral("Data inválida em Competencia: %1").arg(t));
    // The first moment of that day in local time, which is later than 00:00 where daylight saving
    // time begins at midnight.
    return d.startOfDay();
}

QDateTime TNFSeR_Centi202::LerDataEmissaoRps(No ANode) {
    return instanteCidade(ANode, ra2::Rps::DataEmissao);
}

QDateTime TNFSeR_Centi202::LerDataEmissao(No ANode) {
    return instanteCidade(ANode, ra2::InfNfse::DataEmissao);
}

// The order matters: IssRetido, the remarks and ValoresNfse are read before the declaration,
// because LerServico computes with the first, LerInfDeclaracaoPrestacaoServico fills the remarks
// only when they are empty, and LerValores completes only the amounts still at 0.
void TNFSeR_Centi202::LerInfNfse(No ANode) {
    namespace i = ra2::InfNfse;
    const No inf = la::filho(ANode, i::grupo);
    if (!inf)
        return;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    const QString identificador = p.GetConfigGeral().Identificador;
    if (!identificador.isEmpty())
        n.InfID.ID = n.infNFSe.ID = talvex::dfe::atributo(inf, identificador);
    n.Numero = txt(inf, i::Numero);
    n.CodigoVerificacao = txt(inf, i::CodigoVerificacao);
    n.DataEmissao = LerDataEmissao(inf);
    n.NfseSubstituida = txt(inf, i::NfseSubstituida);
    // Stands when the declaration has no IdentificacaoRps group; when it has one, LerRps replaces
    // this number with the one found there.
    n.IdentificacaoRps.Numero = txt(inf, InfNfseCenti::IdentificacaoRps);
    n.OptanteSimplesNacional =
        converter([&p](bool& ok, const QString& s) { return p.StrToSimNao(ok, s); },
                  txt(inf, ra2::InfDeclaracaoPrestacaoServico::OptanteSimplesNacional));
    n.OutrasInformacoes = SemQuebras(txt(inf, i::OutrasInformacoes));
    // Set only when present, so that an absent Status keeps the earlier value. A cancelled status
    // given here and not in the Rps still reaches the test at the end of LerRps.
    if (const QString s = txt(inf, ra2::Rps::Status); !s.isEmpty())
        n.StatusRps = converter([&p](bool& ok, const QString& t) { return p.StrToStatusRPS(ok, t); }, s);
    n.InformacoesComplementares = txt(inf, InfNfseCenti::Observacao);
    // The city's table in its NFS-e: "0" normal, "1" withheld, "2" substitution.
    const QString iss = txt(inf, i::IssRetido);
    // Mapped by hand because the provider's StrToSituacaoTributaria follows the writer's codes, in
    // which "2" is normal and not substitution. A code outside the table counts as normal, and an
    // absent one as stNenhum.
    n.Servico.Valores.IssRetido = iss == QLatin1String("1")   ? TnfseSituacaoTributaria::stRetencao
                                  : iss == QLatin1String("2") ? TnfseSituacaoTributaria::stSubstituicao
                                  : iss.isEmpty()             ? TnfseSituacaoTributaria::stNenhum
                                                              : TnfseSituacaoTributaria::stNormal;
    LerValoresNfse(inf);
    if (const No decl = la::filho(inf, campos::retorno::nota::DeclaracaoPrestacaoServico))
        LerInfDeclaracaoPrestacaoServico(decl);
    // Read after the declaration, which may carry the same group: where both do, the one in
    // InfNfse prevails; where it is missing here, the declaration's values stay.
    LerConstrucaoCivil(inf);
}

// First of the two places for the amounts. It must run before LerValores, which treats what is
// non-zero here as settled; without the group nothing is touched and LerValores supplies the
// amounts.
void TNFSeR_Centi202::LerValoresNfse(No ANode) {
    namespace fvn = ra2::ValoresNfse;
    const No g = la::filho(ANode, fvn::grupo);
    if (!g)
        return;
    TValoresNfse& vn = NFSe->ValoresNfse;
    TValores& v = NFSe->Servico.Valores;
    vn.BaseCalculo = dec(g, fvn::BaseCalculo);
    vn.Aliquota = dec(g, fvn::Aliquota);
    vn.ValorIss = dec(g, fvn::ValorIss);
    vn.ValorLiquidoNfse = dec(g, fvn::ValorLiquidoNfse);
    v.AliquotaIr = dec(g, ra2::Valores::AliquotaIr);
    v.AliquotaInss = dec(g, ra2::Valores::AliquotaInss);
    v.AliquotaPis = dec(g, ra2::Valores::AliquotaPis);
    v.AliquotaCofins = dec(g, ra2::Valores::AliquotaCofins);
    v.AliquotaCsll = dec(g, ra2::Valores::AliquotaCsll);
    v.ValorIr = dec(g, ra2::Valores::ValorIr);
    v.ValorInss = dec(g, ra2::Valores::ValorInss);
    v.ValorPis = dec(g, ra2::Valores::ValorPis);
    v.ValorCofins = dec(g, ra2::Valores::ValorCofins);
    v.ValorCsll = dec(g, ra2::Valores::ValorCsll);
    v.ValorServicos = dec(g, ra2::Valores::ValorServicos);
    v.DescontoIncondicionado = dec(g, ra2::Valores::DescontoIncondicionado);
    v.DescontoCondicionado = dec(g, ra2::Valores::DescontoCondicionado);
    // Base, rate, ISS and net amount are held twice, in ValoresNfse and in Servico.Valores; both
    // copies start out equal.
    v.BaseCalculo = vn.BaseCalculo;
    v.Aliquota = vn.Aliquota;
    v.ValorIss = vn.ValorIss;
    v.ValorLiquidoNfse = vn.ValorLiquidoNfse;
    // With no service amount given, the net amount stands in for it: net 950.00 and services 0
    // give services 950.00.
    if (v.ValorLiquidoNfse > 0 && v.ValorServicos <= 0)
        v.ValorServicos = v.ValorLiquidoNfse;
    v.RetencoesFederais = v.ValorIr + v.ValorInss + v.ValorPis + v.ValorCofins + v.ValorCsll;
    // Only the discounts reduce the total; withheld taxes do not. Services of 1000.00 with a
    // discount of 100.00 give 900.00, whatever RetencoesFederais holds.
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

// Shared by both kinds of document: LerXmlRps enters here directly, LerInfNfse after the note's
// own fields. What it reads must therefore work on an empty NFSe as well as on one partly filled.
void TNFSeR_Centi202::LerInfDeclaracaoPrestacaoServico(No ANode) {
    namespace d = ra2::InfDeclaracaoPrestacaoServico;
    const No inf = la::filho(ANode, d::grupo);
    if (!inf)
        return;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    LerRps(inf);
    n.Competencia = LerCompetencia(inf);
    LerServico(inf);
    LerPrestador(inf);
    LerTomador(inf);
    LerIntermediario(inf);
    LerConstrucaoCivil(inf);
    n.RegimeEspecialTributacao =
        converter([&p](bool& ok, const QString& s) { return p.StrToRegimeEspecialTributacao(ok, s); },
                  txt(inf, d::RegimeEspecialTributacao));
    n.IncentivadorCultural = converter([&p](bool& ok, const QString& s) { return p.StrToSimNao(ok, s); },
                                       txt(inf, d::IncentivoFiscal));
    // The note's Observacao prevails; the declaration's text is used when that was empty.
    if (n.InformacoesComplementares.isEmpty()) {
        QString t = txt(inf, d::InformacoesComplementares);
        // The marker is searched for in its escaped form, as it stands in the text, and replaced
        // before SemQuebras sees it. With no line break configured it stays in the text.
        if (!FpQuebradeLinha.isEmpty())
            t.replace(QStringLiteral("&lt;br&gt;"), FpQuebradeLinha);
        n.InformacoesComplementares = SemQuebras(t);
    }
}

void TNFSeR_Centi202::LerRps(No ANode) {
    // The RPS fields may stand in an Rps group or directly in the declaration; without the group,
    // the declaration node itself is searched.
    No rps = la::filho(ANode, ra2::Rps::grupo);
    if (!rps)
        rps = ANode;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    // A missing group leaves the target as it was, which preserves the RPS number taken from
    // InfNfse. A group that exists overwrites all three fields, even with empty text.
    const auto identificacao = [&](No g, TIdentificacaoRps& id) {
        if (!g)
            return;
        // The rows of IdentificacaoRps, those of RpsSubstituido too.
        namespace r = ra2::IdentificacaoRps;
        id.Numero = txt(g, r::Numero);
        id.Serie = txt(g, r::Serie);
        id.Tipo =
            converter([&p](bool& ok, const QString& s) { return p.StrToTipoRPS(ok, s); }, txt(g, r::Tipo));
    };
    identificacao(la::filho(rps, ra2::IdentificacaoRps::grupo), n.IdentificacaoRps);
    n.DataEmissaoRps = LerDataEmissaoRps(rps);
    if (const QString s = txt(rps, ra2::Rps::Status); !s.isEmpty())
        n.StatusRps = converter([&p](bool& ok, const QString& t) { return p.StrToStatusRPS(ok, t); }, s);
    // Tests the stored status and not the text just read, so one set earlier by LerInfNfse counts
    // too.
    if (n.StatusRps == TStatusRPS::srCancelado)
        n.SituacaoNfse = TStatusNFSe::snCancelado;
    identificacao(la::filho(rps, ra2::RpsSubstituido::grupo), n.RpsSubstituido);
}

void TNFSeR_Centi202::LerServico(No ANode) {
    namespace sv = ra2::Servico;
    const No g = la::filho(ANode, sv::grupo);
    if (!g)
        return;
    TDadosServico& s = NFSe->Servico;
    TValores& v = s.Valores;
    IRUVeNFSeXProvider& p = Provider();
    // Must come first: the withheld ISS and the net amount at the end of this method are computed
    // from what it fills.
    LerValores(g);
    // An RPS written here carries IssRetido in its Servico, with the writer's codes ("2" a normal ISS).
    if (tpXML == TtpXML::txmlRPS)
        if (const QString iss = txt(g, sv::IssRetido); !iss.isEmpty())
            v.IssRetido =
                converter([&p](bool& ok, const QString& t) { return p.StrToSituacaoTributaria(ok, t); }, iss);
    s.ItemListaServico = txt(g, sv::ItemListaServico);
    // Tested for absence first, because the converter would turn an empty text into a real code's
    // value instead of rtNenhum.
    const QString resp = txt(g, sv::ResponsavelRetencao);
    s.ResponsavelRetencao =
        resp.isEmpty()
            ? TnfseResponsavelRetencao::rtNenhum
            : converter([&p](bool& ok, const QString& t) { return p.StrToResponsavelRetencao(ok, t); }, resp);
    s.CodigoCnae = txt(g, sv::CodigoCnae);
    s.CodigoTributacaoMunicipio = txt(g, sv::CodigoTributacaoMunicipio);
    s.Discriminacao = SemQuebras(txt(g, sv::Discriminacao));
    s.CodigoMunicipio = txt(g, sv::CodigoMunicipio);
    s.CodigoPais = inteiroCidade(g, sv::CodigoPais);
    s.ExigibilidadeISS =
        converter([&p](bool& ok, const QString& t) { return p.StrToExigibilidadeISS(ok, t); },
                  txt(g, sv::ExigibilidadeISS));
    s.MunicipioIncidencia = inteiroCidade(g, sv::MunicipioIncidencia);
    s.NumeroProcesso = txt(g, sv::NumeroProcesso);
    // Completed before the lookup, which takes the first five characters: "14.01.02" is looked up
    // as "14.01".
    s.ItemListaServico = CompletarItemListaServico(s.ItemListaServico);
    s.xItemListaServico = BuscarDescricaoServico(s.ItemListaServico.left(5));
    LerItensDiscriminacao(s.Discriminacao);
    // Only a withheld ISS counts as a deduction; normal and substitution give zero. Needs both
    // IssRetido and ValorIss to be final.
    v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : DecimalExato();
    // Replaces the net amount in Servico.Valores by a computed one, while ValoresNfse keeps the
    // figure read from the XML. Services 1000.00, federal 61.50 and withheld ISS 50.00 give
    // 888.50; with a normal ISS it is 938.50. ValorDeducoes is not subtracted.
    v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                         v.DescontoIncondicionado - v.DescontoCondicionado;
}

void TNFSeR_Centi202::LerValores(No ANode) {
    namespace fv = ra2::Valores;
    namespace fvn = ra2::ValoresNfse;
    const No g = la::filho(ANode, fv::grupo);
    if (!g)
        return;
    TValores& v = NFSe->Servico.Valores;
    TValoresNfse& vn = NFSe->ValoresNfse;
    IRUVeNFSeXProvider& p = Provider();
    // Unlike the taxes below, the service amount of the declaration replaces the one from
    // ValoresNfse; if it is 0, the net amount already read stands in.
    v.ValorServicos = dec(g, ra2::Valores::ValorServicos);
    if (v.ValorServicos == 0)
        v.ValorServicos = v.ValorLiquidoNfse;
    v.ValorDeducoes = dec(g, fv::ValorDeducoes);
    // An amount already taken from ValoresNfse prevails.
    const auto seZero = [&g](DecimalExato& campo, const Campo& c) {
        if (campo == 0)
            campo = dec(g, c);
    };
    // The withholding flags have no counterpart in ValoresNfse, so they are taken from here
    // unconditionally.
    const auto retido = [&](TnfseSimNao& campo, const Campo& c) {
        campo = converter([&p](bool& ok, const QString& s) { return p.StrToSimNao(ok, s); }, txt(g, c));
    };
    seZero(v.AliquotaPis, fv::AliquotaPis);
    retido(v.RetidoPis, fv::RetidoPis);
    seZero(v.ValorPis, fv::ValorPis);
    seZero(v.AliquotaCofins, fv::AliquotaCofins);
    retido(v.RetidoCofins, fv::RetidoCofins);
    seZero(v.ValorCofins, fv::ValorCofins);
    seZero(v.AliquotaInss, fv::AliquotaInss);
    retido(v.RetidoInss, fv::RetidoInss);
    seZero(v.ValorInss, fv::ValorInss);
    seZero(v.AliquotaIr, fv::AliquotaIr);
    retido(v.RetidoIr, fv::RetidoIr);
    seZero(v.ValorIr, fv::ValorIr);
    seZero(v.AliquotaCsll, fv::AliquotaCsll);
    retido(v.RetidoCsll, fv::RetidoCsll);
    seZero(v.ValorCsll, fv::ValorCsll);
    seZero(v.ValorIss, fv::ValorIss);
    // Summed again because amounts may just have been filled in: IR 15.00 from ValoresNfse and PIS
    // 6.50 from here give 21.50.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.OutrasRetencoes = dec(g, fv::OutrasRetencoes);
    // The copy in ValoresNfse is the one tested, and both are assigned together so that they stay
    // equal. The same holds for the ISS and the net amount below.
    if (vn.BaseCalculo == 0)
        vn.BaseCalculo = v.BaseCalculo = dec(g, fvn::BaseCalculo);
    if (vn.ValorIss == 0)
        vn.ValorIss = v.ValorIss = dec(g, fv::ValorIss);
    seZero(v.Aliquota, fv::Aliquota);
    if (vn.ValorLiquidoNfse == 0)
        vn.ValorLiquidoNfse = v.ValorLiquidoNfse = dec(g, fvn::ValorLiquidoNfse);
    v.DescontoCondicionado = dec(g, ra2::Valores::DescontoCondicionado);
    v.DescontoIncondicionado = dec(g, ra2::Valores::DescontoIncondicionado);
    // Computed anew, since the service amount and both discounts were replaced above.
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

void TNFSeR_Centi202::LerPrestador(No ANode) {
    namespace fp = ra2::Prestador;
    const No g = la::filho(ANode, fp::grupo);
    if (!g)
        return;
    TDadosPrestador& pr = NFSe->Prestador;
    const No id = la::filho(g, campos::leitura::IdentificacaoPrestador);
    const No ident = id ? id : g;
    // The CNPJ may stand directly in the identification or inside a CpfCnpj child, where a CPF is
    // tried first.
    QString doc = txt(ident, fp::Cnpj);
    if (doc.isEmpty())
        doc = documento(ident);
    pr.IdentificacaoPrestador.CpfCnpj = doc;
    pr.IdentificacaoPrestador.InscricaoMunicipal = txt(ident, fp::InscricaoMunicipal);
    // The name is taken from here only when the provider's data stand directly in the group, and
    // never over a name already present.
    if (!id && pr.RazaoSocial.isEmpty())
        pr.RazaoSocial = semAmp(txt(g, fp::RazaoSocial));
    if (const No e = la::filho(g, ra2::Endereco::grupo)) {
        TEndereco& en = pr.Endereco;
        enderecoCenti(e, en);
        en.CodigoPais = inteiroCidade(e, ra2::Endereco::CodigoPais);
        en.CEP = txt(e, ra2::Endereco::Cep);
        QString uf;
        // The city's name comes from its code, an empty code being passed as 0. The state found
        // with it is used only when the address gives none.
        BuscarUFNomeMunicipio(en.CodigoMunicipio.toInt(), uf, en.xMunicipio);
        if (en.UF.isEmpty())
            en.UF = uf;
    }
    if (const No c = la::filho(g, ra2::Contato::grupo)) {
        pr.Contato.Telefone = txt(c, ra2::Contato::Telefone);
        pr.Contato.Email = txt(c, ra2::Contato::Email);
    }
}

void TNFSeR_Centi202::LerTomador(No ANode) {
    const No g = la::filho(ANode, lr2::Tomador);
    if (!g)
        return;
    TDadosTomador& t = NFSe->Tomador;
    t.RazaoSocial = semAmp(txt(g, ra2::Tomador::RazaoSocial));
    // Address and contact may stand inside IdentificacaoTomador or directly in Tomador, so each
    // reader takes the parent to search and leaves the data alone when the group is missing there.
    const auto endereco = [&](No pai) {
        const No e = la::filho(pai, ra2::Endereco::grupo);
        if (!e)
            return;
        TEndereco& en = t.Endereco;
        enderecoCenti(e, en);
        en.CEP = txt(e, ra2::Endereco::Cep);
        QString uf;
        BuscarUFNomeMunicipio(en.CodigoMunicipio.toInt(), uf, en.xMunicipio);
        if (en.UF.isEmpty())
            en.UF = uf;
    };
    const auto contato = [&](No pai) {
        if (const No c = la::filho(pai, ra2::Contato::grupo)) {
            t.Contato.Telefone = txt(c, ra2::Contato::Telefone);
            t.Contato.Email = txt(c, ra2::Contato::Email);
        }
    };
    if (const No id = la::filho(g, ra2::IdentificacaoTomador::grupo)) {
        t.IdentificacaoTomador.CpfCnpj = documento(id);
        t.IdentificacaoTomador.InscricaoMunicipal = txt(id, ra2::IdentificacaoTomador::InscricaoMunicipal);
        t.IdentificacaoTomador.InscricaoEstadual = txt(id, ra2::IdentificacaoTomador::InscricaoEstadual);
        if (t.RazaoSocial.isEmpty())
            t.RazaoSocial = semAmp(txt(id, ra2::Tomador::RazaoSocial));
        endereco(id);
        contato(id);
    }
    // Second, so that what stands directly in Tomador prevails over the identification's; an
    // address found here replaces the earlier fields as a whole.
    endereco(g);
    contato(g);
}

// The document and the municipal registration are looked up directly in the group, with no
// identification group in between.
void TNFSeR_Centi202::LerIntermediario(No ANode) {
    const No g = la::filho(ANode, ra2::Intermediario::grupo);
    if (!g)
        return;
    TDadosIntermediario& i = NFSe->Intermediario;
    i.RazaoSocial = txt(g, ra2::Intermediario::RazaoSocial);
    i.Identificacao.CpfCnpj = documento(g);
    i.Identificacao.InscricaoMunicipal = txt(g, ra2::IdentificacaoIntermediario::InscricaoMunicipal);
}

// May run twice for one NFS-e, for the declaration and then for InfNfse; returning early on a
// missing group keeps what the first run read.
void TNFSeR_Centi202::LerConstrucaoCivil(No ANode) {
    const No g = la::filho(ANode, ra2::ConstrucaoCivil::grupo);
    if (!g)
        return;
    NFSe->ConstrucaoCivil.CodigoObra = txt(g, ra2::ConstrucaoCivil::CodigoObra);
    NFSe->ConstrucaoCivil.Art = txt(g, ra2::ConstrucaoCivil::Art);
}

} // namespace talvex::nfse
