#include "fiscal/cte/ret_evento_cte.h"

#include "fiscal/cte/campos_evento.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/texto_xml.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"

namespace RUVeEventoCTe {

namespace {

namespace d = talvex::dfe;
namespace f = talvex::cte::campos::evento;
namespace R = talvex::cte::leitura;
using E = TRUVeTipoEvento;

// The envelopes are walked by local name: archives and query answers wrap them in other namespaces or none.
const TRUVeXmlNode* parte(const TRUVeXmlNode* no, const char* nome) {
    return d::filhoQualquerNs(no, QString::fromLatin1(nome));
}

const talvex::dfe::evento::DocumentosEvento documentos{"procEventoCTe", "eventoCTe", "retEventoCTe", "CT-e",
                                                       true};

constexpr TRUVeTipoEvento (*tipoDoCodigo)(const QString&) =
    &talvex::dfe::evento::tipoDaTabela<&RUVeCTeConversao::StrToTpEventoCTe>;

const talvex::dfe::evento::GrupoEvento grupos[] = {
    {E::teCCe, "evCCeCTe"},
    {E::teCancelamento, "evCancCTe"},
    {E::teEPEC, "evEPECCTe"},
    {E::teMultiModal, "evRegMultimodal"},
    {E::tePrestDesacordo, "evPrestDesacordo"},
    {E::teGTV, "evGTV"},
    {E::teMDFeAutorizado2, "evCTeAutorizadoMDFe"},
    {E::teComprEntrega, "evCECTe"},
    {E::teCancComprEntrega, "evCancCECTe"},
    {E::teCancPrestDesacordo, "evCancPrestDesacordo"},
    {E::teInsucessoEntregaCTe, "evIECTe"},
    {E::teCancInsucessoEntregaCTe, "evCancIECTe"},
    {E::teRegistroPassagemMDFe, "evCTeRegPassagemAutoMDFe"},
};

int inteiroLido(const TRUVeXmlNode* no, const talvex::dfe::Campo& c) {
    return d::inteiro(no, c);
}

// A code read through its table; a text that is no code gives the table's first member, as the layout's
// readers always did.
template <class T> T codigo(T (*de)(bool&, const QString&), const QString& s) {
    bool ok = false;
    return de(ok, s);
}

namespace cr = f::retEvento;
const talvex::dfe::evento::RespostaLida<TRetInfEvento> resposta{
    &TRetInfEvento::chCTe,
    {cr::tpAmb, cr::verAplic, cr::cOrgao, cr::cStat, cr::xMotivo, cr::chCTe, cr::tpEvento, cr::xEvento,
     cr::nSeqEvento},
    cr::CNPJDest,
    cr::dhRegEvento,
    cr::nProt,
    {&StrToTipoAmbiente, &inteiroLido, tipoDoCodigo},
    &R::instanteComFuso,
    true};

void lerParte(const TRUVeXmlNode* no, TInfRemDest& p, const talvex::dfe::Campo& cnpj,
              const talvex::dfe::Campo& cpf) {
    if (!no)
        return;
    p.CNPJCPF = d::cnpjCpf(no, cnpj, cpf);
    p.IE = d::texto(no, f::rem::IE);
    p.UF = d::texto(no, f::rem::UF);
    p.xNome = d::texto(no, f::rem::xNome);
}

// Every child any type may carry is read, whatever the type: absent ones give empty texts and zeros.
void lerDetalhe(const TRUVeXmlNode* g, TDetEvento& e) {
    if (!g)
        return;
    using namespace RUVeCTeConversao;
    namespace epec = f::evEPECCTe;
    namespace ce = f::evCECTe;
    namespace ie = f::evIECTe;
    e.descEvento = d::texto(g, f::detEvento::descEvento);
    e.nProt = d::texto(g, f::detEvento::nProt);
    e.xJust = d::texto(g, f::detEvento::xJust);
    e.vICMS = d::valor(g, epec::vICMS);
    e.vICMSST = d::valor(g, epec::vICMSST);
    e.vTPrest = d::valor(g, epec::vTPrest);
    e.vCarga = d::valor(g, epec::vCarga);
    // The taker stands in toma4 (toma04 in layout 2.00); older files put its fields in the group itself.
    const TRUVeXmlNode* toma = d::filho(g, "toma4");
    if (!toma)
        toma = d::filho(g, "toma04");
    if (!toma)
        toma = g;
    e.toma = codigo(&StrToTomador, d::texto(toma, f::toma4::toma));
    e.UF = d::texto(toma, f::toma4::UF);
    e.CNPJCPF = d::cnpjCpf(toma, f::toma4::CNPJ, f::toma4::CPF);
    e.IE = d::texto(toma, f::toma4::IE);
    if (toma != g && e.UF.isEmpty())
        e.UF = d::texto(g, f::toma4::UF);
    e.modal = codigo(&RUVeDFeConversao::StrToTpModal, d::texto(g, epec::modal));
    e.UFIni = d::texto(g, epec::UFIni);
    e.UFFim = d::texto(g, epec::UFFim);
    e.tpCTe = codigo(&StrTotpCT, d::texto(g, epec::tpCTe));
    e.dhEmi = R::instante(g, epec::dhEmi);
    e.xRegistro = d::texto(g, f::evRegMultimodal::xRegistro);
    e.xOBS = d::texto(g, QStringLiteral("xOBS"));
    if (e.xOBS.isEmpty())
        e.xOBS = d::texto(g, f::evPrestDesacordo::xObs);
    e.dhEntrega = R::instante(g, ce::dhEntrega);
    e.nDoc = d::texto(g, ce::nDoc);
    e.xNome = d::texto(g, ce::xNome);
    e.latitude = d::decimal(g, ce::latitude);
    e.longitude = d::decimal(g, ce::longitude);
    e.hashEntrega = d::texto(g, ce::hashEntrega);
    e.dhHashEntrega = R::instante(g, ce::dhHashEntrega);
    e.nProtCE = d::texto(g, f::evCancCECTe::nProtCE);
    e.dhTentativaEntrega = R::instante(g, ie::dhTentativaEntrega);
    e.nTentativa = d::inteiro(g, ie::nTentativa);
    e.tpMotivo = codigo(&StrTotpMotivoCTe, d::texto(g, ie::tpMotivo));
    e.xJustMotivo = d::texto(g, ie::xJustMotivo);
    e.hashTentativaEntrega = d::texto(g, ie::hashTentativaEntrega);
    e.dhHashTentativaEntrega = R::instante(g, ie::dhHashTentativaEntrega);
    e.nProtIE = d::texto(g, f::evCancIECTe::nProtIE);
    if (e.nProt.isEmpty())
        e.nProt = d::texto(g, f::evCancPrestDesacordo::nProtEvPrestDes);
    for (const TRUVeXmlNode* cn : d::filhos(g, "infCorrecao")) {
        namespace c = f::infCorrecao;
        TInfCorrecaoCollectionItem* it = e.infCorrecao.New();
        it->grupoAlterado = d::texto(cn, c::grupoAlterado);
        it->campoAlterado = d::texto(cn, c::campoAlterado);
        it->valorAlterado = d::texto(cn, c::valorAlterado);
        it->nroItemAlterado = d::inteiro(cn, c::nroItemAlterado);
    }
    for (const TRUVeXmlNode* gn : d::filhos(g, "infGTV")) {
        namespace c = f::infGTV;
        TInfGTVCollectionItem* it = e.infGTV.New();
        it->nDoc = d::texto(gn, c::nDoc);
        it->id = d::texto(gn, c::id);
        it->serie = d::texto(gn, c::serie);
        it->subserie = d::texto(gn, c::subserie);
        it->dEmi = R::dia(R::data(gn, c::dEmi));
        it->nDV = d::inteiro(gn, c::nDV);
        it->qCarga = d::valor(gn, c::qCarga);
        it->placa = d::texto(gn, c::placa);
        it->UF = d::texto(gn, c::UF);
        it->RNTRC = d::texto(gn, c::RNTRC);
        for (const TRUVeXmlNode* en : d::filhos(gn, "infEspecie")) {
            TInfEspecieCollectionItem* esp = it->infEspecie.New();
            esp->tpEspecie = codigo(&StrToEspecie, d::texto(en, f::infEspecie::tpEspecie));
            esp->vEspecie = d::valor(en, f::infEspecie::vEspecie);
        }
        lerParte(d::filho(gn, "rem"), it->rem, f::rem::CNPJ, f::rem::CPF);
        lerParte(d::filho(gn, "dest"), it->dest, f::dest::CNPJ, f::dest::CPF);
    }
    for (const TRUVeXmlNode* en : d::filhos(g, "infEntrega"))
        e.infEntrega.New()->chNFe = d::texto(en, f::infEntrega::chNFe);
    if (const TRUVeXmlNode* m = d::filho(g, "MDFe")) {
        namespace c = f::evCTeAutorizadoMDFe;
        e.MDFe.chMDFe = d::texto(m, c::chMDFe);
        e.MDFe.modal = codigo(&RUVeDFeConversao::StrToTpModal, d::texto(m, c::modal));
        e.MDFe.dhEmi = R::instante(m, c::dhEmi);
        e.MDFe.nProt = d::texto(m, c::nProt);
        e.MDFe.dhRecbto = R::instante(m, c::dhRecbto);
    }
    lerParte(d::filho(g, "emit"), e.Emit, f::rem::CNPJ, f::rem::CPF);
    namespace p = f::evCTeRegPassagemAutoMDFe;
    e.cUFTransito = d::inteiro(g, p::cUFTransito);
    e.cUnidFiscal = d::inteiro(g, p::cUnidFiscal);
    e.xUnidFiscal = d::texto(g, p::xUnidFiscal);
    e.dhPass = R::instante(g, p::dhPass);
    e.CPFFunc = d::texto(g, p::CPFFunc);
    e.xFunc = d::texto(g, p::xFunc);
    e.tpTransm = d::texto(g, p::tpTransm);
    e.tpSentido = d::texto(g, p::tpSentido);
    e.placa = d::texto(g, p::placa);
    e.SegCodBarras = d::texto(g, p::SegCodBarras);
    e.chMDFe = d::texto(g, p::chMDFe);
}

void lerInfEvento(const TRUVeXmlNode* no, TInfEvento& i) {
    namespace c = f::infEvento;
    if (!no)
        return;
    i.Id = d::atributo(no, "Id").trimmed();
    i.tpAmb = StrToTipoAmbiente(d::texto(no, c::tpAmb));
    i.SetcOrgao(d::inteiro(no, c::cOrgao));
    i.CNPJ = d::cnpjCpf(no, c::CNPJ, c::CPF);
    i.chCTe = d::texto(no, c::chCTe);
    i.dhEvento = R::instanteComFuso(no, c::dhEvento);
    i.tpEvento = tipoDoCodigo(d::texto(no, c::tpEvento));
    i.nSeqEvento = d::inteiro(no, c::nSeqEvento);
    const TRUVeXmlNode* det = d::filho(no, "detEvento");
    if (!det)
        return;
    i.versaoEvento = d::atributo(det, "versaoEvento").trimmed();
    if (const char* grupo = talvex::dfe::evento::grupoDoTipo(grupos, i.tpEvento))
        lerDetalhe(d::filho(det, grupo), i.detEvento);
}

} // namespace

TRetEventoCTe::TRetEventoCTe() : LeitorEvento(documentos, resposta) {}

void TRetEventoCTe::lerPedido(const TRUVeXmlNode* pedido) {
    const TRUVeXmlNode* inf = talvex::dfe::evento::infDoPedido(pedido, documentos, versaoPedido);
    // The request goes back as it came: its layout version (a correction letter of 3.00 stays 3.00) and its
    // signature.
    if (const TRUVeXmlNode* sig = parte(pedido, "Signature"))
        LerSignature(sig, signature);
    lerInfEvento(inf, InfEvento);
}

} // namespace RUVeEventoCTe
