// The CT-e event model's derived values and descriptions, and the request writer (eventoCTe) with its
// loading of stored events and their file names.

#include "fiscal/cte/evento_cte.h"

#include "fiscal/cte/campos_evento.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/cte/ret_evento_cte.h"
#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

using talvex::dfe::GrupoWriter;
using talvex::dfe::evento::GrupoDetalhe;
namespace f = talvex::cte::campos::evento;
using E = TRUVeTipoEvento;

namespace RUVeEventoCTe {

// The pieces join into one line of text, so the space that ends a piece is part of it: without it
// two words would run together in the letter. SetxCondUso stores this text whatever it is given,
// and GerarCCe writes it as it stands.
const QString xCondUsoCCe = QStringLiteral(
    "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a utilizacao "
    "de "
    "carta de correcao, para regularizacao de erro ocorrido na emissao de documentos fiscais relativos a "
    "prestacao de servico de transporte, desde que o erro nao esteja relacionado com: I - as variaveis que "
    "determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, "
    "valor "
    "da prestacao;II - a correcao de dados cadastrais que implique mudanca do emitente, tomador, remetente "
    "ou "
    "do destinatario;III - a data de emissao ou de saida.");

namespace {

// The file suffixes that belong to CT-e events alone. ObterNomeArquivo hands them to nomeArquivo
// together with the common table, and a type that yields no name from the two raises
// EventoException.
const talvex::dfe::evento::ArquivoEvento arquivosCTe[] = {
    {E::teEPEC, "-ped-epec.xml", false},
    {E::teComprEntregaCTe, "-comp-entr.xml", false},
    {E::teCancComprEntregaCTe, "-can-entr.xml", false},
};

QString digitos(const QString& s) {
    return talvex::dfe::onlyDigits(s);
}

} // namespace

// The plain assignment comes first because it also brings over the stored authority, which the
// second step then replaces with the resolved one. With no stored code and a key that begins with
// 35, the copy ends up holding 35 itself, so a later change of its chCTe no longer moves the
// authority.
void copiarInfEvento(const TInfEvento& s, TInfEvento& i) {
    i = s;
    i.SetcOrgao(s.cOrgao());
}

// The request goes through copiarInfEvento rather than a plain assignment, so that the authority
// is fixed in a copied event too. A field added to the entry has to be added here as well, since
// the copy is made member by member.
void copiarEvento(const TInfEventoCollectionItem& o, TInfEventoCollectionItem& d) {
    copiarInfEvento(o.InfEvento, d.InfEvento);
    d.signature.Assign(o.signature);
    d.RetInfEvento = o.RetInfEvento;
    d.XML = o.XML;
}

// A new request starts at layout 4.00; another layout is chosen through Versao before writing, or
// comes from a stored event that is read back.
TEventoCTe::TEventoCTe() : EscritorDeUmEvento(QStringLiteral("4.00"), "eventoCTe", RUVeCTe::NamespaceCTe) {}
TEventoCTe::~TEventoCTe() = default;

// A moment not given is no text: the required element is then written empty with its alert, an optional one
// left out (never the zero date with an offset).
QString TEventoCTe::dataHora(const QDateTime& momento, const QString& uf) const {
    // The whole day 1899-12-30, the zero of the legacy date type, counts as not given at whatever
    // hour; the first day accepted is 1899-12-31.
    if (!momento.isValid() || momento.date() <= QDate(1899, 12, 30))
        return QString();
    return talvex::cte::dataHoraComOffset(momento, TimeZoneConf, uf);
}

bool TEventoCTe::GerarXml() {
    bool ok = false;
    // VersaoDF has to be settled before the base class writes: the width of the sequence in the
    // identifier, the name of the taker's group and two EPEC fields depend on it. A value set
    // directly in VersaoDF is overwritten here, so callers change Versao.
    VersaoDF = RUVeCTeConversao::StrToVersaoCTe(ok, Versao);
    return EscritorDeUmEvento::GerarXml();
}

// Builds the identified part of the request and hangs the detail of its type under it. It takes
// the request by non-const reference because the identifier it derives is stored back in Id.
TEventoCTe::Node TEventoCTe::GerarInfEvento(TInfEvento& AInf) {
    namespace c = f::infEvento;
    // The digits the sequence takes in the identifier: sequence 1 is 001 in layout 4.00 and 01 in
    // the others.
    const int casas = VersaoDF == RUVeCTeConversao::TVersaoCTe::ve400 ? 3 : 2;
    AInf.Id = identificador(AInf.TipoEvento(), AInf.chCTe, AInf.nSeqEvento, casas);
    QString documento = digitos(AInf.CNPJ);
    // Tested after the cleaning, so a text with punctuation and no digit counts as not given too,
    // and the author becomes the issuer found in the key. A given 12.345.678/0001-95 is used as
    // 12345678000195.
    if (documento.isEmpty())
        documento = RUVeDFeUtil::ExtrairCNPJCPFChaveAcesso(AInf.chCTe);
    GrupoWriter no(*this, QStringLiteral("infEvento"));
    abrirInfEvento(no,
                   {c::cOrgao, c::tpAmb, c::CNPJ, c::CPF, c::chCTe, c::dhEvento, c::tpEvento, c::nSeqEvento},
                   {AInf.Id, AInf.cOrgao(), AInf.tpAmb, documento, AInf.chCTe, QStringLiteral("CT-e"),
                    dataHora(AInf.dhEvento, ufDoOrgao(AInf.cOrgao())), AInf.TipoEvento(), AInf.nSeqEvento});
    // GerarDetalhe gives a null node for a type without a group of its own; such an event is still
    // written, without that group.
    no.anexar(detEvento([&] { return GerarDetalhe(AInf); }));
    return no.fechar();
}

namespace {

// The state registration of a taker or party: digits, or "ISENTO" as it stands; nothing when not given.
void inscricao(GrupoWriter& g, const talvex::dfe::Campo& c, const QString& ie, const QString& uf) {
    if (ie.isEmpty())
        return;
    const QString valor = ie.trimmed() == QLatin1String("ISENTO") ? QStringLiteral("ISENTO") : digitos(ie);
    g.campo(c, valor);
    // The check comes after the writing: a registration that fails for its state stays in the XML
    // and is only marked invalid, in keeping with the rule that bad values never stop the writing.
    if (!RUVeDFeUtil::ValidarIE(valor, uf))
        g.invalido(c);
}

// Writes the fields common to sender and recipient. Rows supplies the layout rows of the party, so
// the order of the elements is kept in one place while each party is described by its own rows.
template <class Rows> void parte(TRUVeXmlWriter& w, GrupoWriter& g, const TInfRemDest& p) {
    g.anexar(w.AddNodeCNPJCPF(Rows::CNPJ, Rows::CPF, p.CNPJCPF));
    inscricao(g, Rows::IE, p.IE, p.UF);
    g.campo(Rows::UF, p.UF);
    g.campo(Rows::xNome, p.xNome);
}

// Binds the sender's layout rows to the names parte expects. A field added to parte needs a member
// of the same name here and in Destinatario, or the template does not compile.
struct Remetente {
    static constexpr const talvex::dfe::Campo& CNPJ = f::rem::CNPJ;
    static constexpr const talvex::dfe::Campo& CPF = f::rem::CPF;
    static constexpr const talvex::dfe::Campo& IE = f::rem::IE;
    static constexpr const talvex::dfe::Campo& UF = f::rem::UF;
    static constexpr const talvex::dfe::Campo& xNome = f::rem::xNome;
};
struct Destinatario {
    static constexpr const talvex::dfe::Campo& CNPJ = f::dest::CNPJ;
    static constexpr const talvex::dfe::Campo& CPF = f::dest::CPF;
    static constexpr const talvex::dfe::Campo& IE = f::dest::IE;
    static constexpr const talvex::dfe::Campo& UF = f::dest::UF;
    static constexpr const talvex::dfe::Campo& xNome = f::dest::xNome;
};

} // namespace

TEventoCTe::Node TEventoCTe::GerarTomador(const TDetEvento& e) {
    namespace t = f::toma4;
    // Only the group's name differs by layout: toma04 in 2.00 and toma4 in the others, with the
    // same fields inside.
    const bool v200 = VersaoDF == RUVeCTeConversao::TVersaoCTe::ve200;
    GrupoWriter g(*this, v200 ? QStringLiteral("toma04") : QStringLiteral("toma4"));
    g.campo(t::toma, RUVeCTeConversao::TomadorToStr(e.toma));
    g.uf(t::UF, e.UF);
    g.anexar(AddNodeCNPJCPF(t::CNPJ, t::CPF, e.CNPJCPF));
    // The registration is checked against the taker's own state, so e.UF must be filled along with
    // e.IE.
    inscricao(g, t::IE, e.IE, e.UF);
    return g.fechar();
}

// Writes one cash-transport guide: its identification, one infEspecie group for each kind of cash,
// the two parties, then the vehicle. The calls follow the order of the elements in the XML, so
// moving one moves its element.
TEventoCTe::Node TEventoCTe::GerarGTV(const TInfGTVCollectionItem& v) {
    namespace c = f::infGTV;
    GrupoWriter g(*this, QStringLiteral("infGTV"));
    g.campo(c::nDoc, v.nDoc);
    g.campo(c::id, v.id);
    g.campo(c::serie, v.serie);
    g.campo(c::subserie, v.subserie);
    // Only the day is written and the hour is dropped. The limit is the one dataHora uses, and a
    // moment not given becomes a null date instead of 1899-12-30.
    g.campo(c::dEmi,
            QVariant(v.dEmi.isValid() && v.dEmi.date() > QDate(1899, 12, 30) ? v.dEmi.date() : QDate()));
    g.campo(c::nDV, v.nDV);
    g.campo(c::qCarga, v.qCarga);
    for (int k = 0; k < v.infEspecie.Count(); ++k) {
        GrupoWriter esp(*this, QStringLiteral("infEspecie"));
        esp.campo(f::infEspecie::tpEspecie, RUVeCTeConversao::EspecieToStr(v.infEspecie[k]->tpEspecie));
        esp.campo(f::infEspecie::vEspecie, v.infEspecie[k]->vEspecie);
        g.anexar(esp.fechar());
    }
    GrupoWriter rem(*this, QStringLiteral("rem"));
    parte<Remetente>(*this, rem, v.rem);
    g.anexar(rem.fechar());
    GrupoWriter dest(*this, QStringLiteral("dest"));
    parte<Destinatario>(*this, dest, v.dest);
    g.anexar(dest.fechar());
    g.campo(c::placa, v.placa);
    g.campo(c::UF, v.UF);
    g.campo(c::RNTRC, v.RNTRC);
    return g.fechar();
}

// The delivered NF-e of a delivery proof or failure.
void TEventoCTe::AnexarEntregas(GrupoWriter& g, const TDetEvento& e) {
    for (int k = 0; k < e.infEntrega.Count(); ++k) {
        GrupoWriter ent(*this, QStringLiteral("infEntrega"));
        ent.campo(f::infEntrega::chNFe, e.infEntrega[k]->chNFe);
        g.anexar(ent.fechar());
    }
    // The limit is compared after the loop, so entries beyond it are still written and the excess
    // shows only as an alert. The same holds for the corrections and the guides.
    AlertarMaximo(QStringLiteral("infEntrega"), e.infEntrega.Count(), f::evCECTe::limiteEntregas);
}

TEventoCTe::Node TEventoCTe::GerarCCe(const TDetEvento& e, const QString& desc) {
    namespace d = f::evCCeCTe;
    GrupoDetalhe g(*this, QStringLiteral("evCCeCTe"), d::descEvento, desc);
    for (int k = 0; k < e.infCorrecao.Count(); ++k) {
        namespace c = f::infCorrecao;
        const TInfCorrecaoCollectionItem& it = *e.infCorrecao[k];
        GrupoWriter cor(*this, QStringLiteral("infCorrecao"));
        cor.campo(c::grupoAlterado, it.grupoAlterado);
        cor.campo(c::campoAlterado, it.campoAlterado);
        cor.campo(c::valorAlterado, it.valorAlterado);
        // A padded number of the frame is written even at 0: not applicable is no element.
        cor.campo(c::nroItemAlterado, it.nroItemAlterado, it.nroItemAlterado == 0 ? -1 : 0);
        g.anexar(cor.fechar());
    }
    AlertarMaximo(QStringLiteral("infCorrecao"), e.infCorrecao.Count(), d::limiteCorrecoes);
    // Empty unless SetxCondUso was called at least once. Both readers call it; code that fills a
    // correction letter by hand must do so too, with whatever argument.
    g.campo(d::xCondUso, e.xCondUso());
    return g.fechar();
}

// Besides the values and the route, this is the one event that carries the taker, which
// GerarTomador builds from the same detail.
TEventoCTe::Node TEventoCTe::GerarEPEC(const TDetEvento& e, const QString& desc) {
    using namespace RUVeCTeConversao;
    namespace d = f::evEPECCTe;
    GrupoDetalhe g(*this, QStringLiteral("evEPECCTe"), d::descEvento, desc);
    g.campo(d::xJust, e.xJust);
    g.campo(d::vICMS, e.vICMS);
    g.campo(d::vICMSST, e.vICMSST);
    g.campo(d::vTPrest, e.vTPrest);
    g.campo(d::vCarga, e.vCarga);
    g.anexar(GerarTomador(e));
    g.campo(d::modal, RUVeDFeConversao::TpModalToStr(e.modal));
    g.uf(d::UFIni, e.UFIni);
    g.uf(d::UFFim, e.UFFim);
    // Layout 2.00 ends at the final state. The later ones add the type, fixed at 0 whatever
    // e.tpCTe holds, and the issue moment, whose offset comes from the taker's state in e.UF.
    if (VersaoDF != TVersaoCTe::ve200) {
        g.campo(d::tpCTe, QStringLiteral("0"));
        g.campo(d::dhEmi, dataHora(e.dhEmi, e.UF));
    }
    return g.fechar();
}

TEventoCTe::Node TEventoCTe::GerarComprEntrega(const TDetEvento& e, const QString& desc) {
    namespace d = f::evCECTe;
    // The protocol goes to the constructor along with the description, ahead of the fields added
    // below. e.UF gets no element in this group; it only settles the offset of the two moments.
    GrupoDetalhe g(*this, QStringLiteral("evCECTe"), d::descEvento, desc, d::nProt, e.nProt);
    g.campo(d::dhEntrega, dataHora(e.dhEntrega, e.UF));
    g.campo(d::nDoc, e.nDoc);
    g.campo(d::xNome, e.xNome);
    g.campo(d::latitude, e.latitude);
    g.campo(d::longitude, e.longitude);
    g.campo(d::hashEntrega, e.hashEntrega);
    g.campo(d::dhHashEntrega, dataHora(e.dhHashEntrega, e.UF));
    AnexarEntregas(g, e);
    return g.fechar();
}

TEventoCTe::Node TEventoCTe::GerarInsucessoEntrega(const TDetEvento& e, const QString& desc) {
    using namespace RUVeCTeConversao;
    namespace d = f::evIECTe;
    GrupoDetalhe g(*this, QStringLiteral("evIECTe"), d::descEvento, desc, d::nProt, e.nProt);
    g.campo(d::dhTentativaEntrega, dataHora(e.dhTentativaEntrega, e.UF));
    // Attempt 0 means not given and is passed with -1, as the item number of a correction is, so
    // that no element appears.
    g.campo(d::nTentativa, e.nTentativa, e.nTentativa == 0 ? -1 : 0);
    g.campo(d::tpMotivo, tpMotivoCTeToStr(e.tpMotivo));
    // The free text goes out only with the reason tmOutro; text left in xJustMotivo under another
    // reason is ignored.
    if (e.tpMotivo == TtpMotivo::tmOutro)
        g.campo(d::xJustMotivo, e.xJustMotivo);
    g.campo(d::latitude, e.latitude);
    g.campo(d::longitude, e.longitude);
    g.campo(d::hashTentativaEntrega, e.hashTentativaEntrega);
    g.campo(d::dhHashTentativaEntrega, dataHora(e.dhHashTentativaEntrega, e.UF));
    AnexarEntregas(g, e);
    return g.fechar();
}

TEventoCTe::Node TEventoCTe::GerarDetalhe(const TInfEvento& AInf) {
    using namespace RUVeCTeConversao;
    const TDetEvento& e = AInf.detEvento;
    const QString desc = AInf.DescEvento();
    // Details made of a few plain fields are listed in place, in the order they are written; those
    // with lists, conditions or moments have a method of their own. A new type needs a case here,
    // or it falls to the default and goes out without a detail.
    switch (AInf.tpEvento) {
    case E::teCCe:
        return GerarCCe(e, desc);
    case E::teCancelamento: {
        namespace d = f::evCancCTe;
        return grupoDetalhe(QStringLiteral("evCancCTe"), d::descEvento, desc,
                            {{d::nProt, e.nProt}, {d::xJust, e.xJust}});
    }
    case E::teEPEC:
        return GerarEPEC(e, desc);
    case E::teMultiModal: {
        namespace d = f::evRegMultimodal;
        return grupoDetalhe(QStringLiteral("evRegMultimodal"), d::descEvento, desc,
                            {{d::xRegistro, e.xRegistro}, {d::nDoc, e.nDoc}});
    }
    case E::tePrestDesacordo: {
        namespace d = f::evPrestDesacordo;
        // The indicator is fixed at 1, since this event exists only to declare the disagreement;
        // taking it back is the separate event below.
        return grupoDetalhe(QStringLiteral("evPrestDesacordo"), d::descEvento, desc,
                            {{d::indDesacordoOper, QStringLiteral("1")}, {d::xObs, e.xOBS}});
    }
    case E::teCancPrestDesacordo:
        // Here e.nProt is the protocol of the disagreement event being cancelled, not that of the
        // CT-e.
        return grupoDetalhe(QStringLiteral("evCancPrestDesacordo"), f::evCancPrestDesacordo::descEvento, desc,
                            {{f::evCancPrestDesacordo::nProtEvPrestDes, e.nProt}});
    case E::teGTV: {
        GrupoDetalhe g(*this, QStringLiteral("evGTV"), f::evGTV::descEvento, desc);
        for (int k = 0; k < e.infGTV.Count(); ++k)
            g.anexar(GerarGTV(*e.infGTV[k]));
        AlertarMaximo(QStringLiteral("infGTV"), e.infGTV.Count(), f::evGTV::limiteGuias);
        return g.fechar();
    }
    case E::teComprEntrega:
        return GerarComprEntrega(e, desc);
    // Two protocols are needed: nProt, and in nProtCE that of the delivery proof being cancelled.
    // The cancellation of a delivery failure works the same way with nProtIE.
    case E::teCancComprEntrega: {
        namespace d = f::evCancCECTe;
        return grupoDetalhe(QStringLiteral("evCancCECTe"), d::descEvento, desc,
                            {{d::nProt, e.nProt}, {d::nProtCE, e.nProtCE}});
    }
    case E::teInsucessoEntregaCTe:
        return GerarInsucessoEntrega(e, desc);
    case E::teCancInsucessoEntregaCTe: {
        namespace d = f::evCancIECTe;
        return grupoDetalhe(QStringLiteral("evCancIECTe"), d::descEvento, desc,
                            {{d::nProt, e.nProt}, {d::nProtIE, e.nProtIE}});
    }
    default:
        // The authority's own events and the types of other documents carry only the version.
        return nullptr;
    }
}

QString TEventoCTe::ObterNomeArquivo(TRUVeTipoEvento ATipoEvento) {
    // The key is passed as a function, so the first entry is touched only if the name is built
    // from the key. In that case Evento must not be empty.
    const QString nome =
        talvex::dfe::evento::nomeArquivo(arquivosCTe, talvex::dfe::evento::arquivosComuns, ATipoEvento,
                                         idLote, [this] { return Evento[0]->InfEvento.chCTe; });
    if (nome.isEmpty())
        throw EventoException(talvex::dfe::evento::semNomeArquivo());
    return nome;
}

bool TEventoCTe::LerXMLFromString(const QString& AXML) {
    // The result is kept while the conditions are set, and that step runs even when the text could
    // not be read. It therefore relies on acrescentarLido leaving an entry at the end of Evento in
    // both cases.
    const bool ok = acrescentarLido<TRetEventoCTe>(AXML, QStringLiteral("CT-e"));
    // A correction letter read back carries the fixed conditions of use.
    Evento.Last()->InfEvento.detEvento.SetxCondUso(QString());
    return ok;
}

} // namespace RUVeEventoCTe
