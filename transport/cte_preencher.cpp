// The CT-e of the entry screen's current row into the CT-e model.

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_impostos.h"
#include "fiscal/cte/cte_normal.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/cadastro_transporte.h"
#include "transport/cte_dados.h"
#include "transport/cte_emissao.h"
#include "transport/dao_cte.h"
#include "transport/emissao_dfe.h"
#include "transport/transport_exceptions.h"
#include "transport/transporte_util.h"

#include <QRandomGenerator>

using namespace RUVeCTeConversao;
namespace ctm = RUVeCTe;

namespace talvex::transport {

// Each setting sits under a key that ends in the issuer's CNPJ, so one ini file serves several
// companies: for CNPJ 123 the DACTE section is read at Tipo_123. An absent number reads as 0, and
// 0 has a meaning further down: portrait printing, the production environment and the simple
// national regime. The values stay raw here; identificacaoCTe and emitenteCTe turn them into
// enumerations.
AjustesCTe AjustesCTe::Ler(TCustomIniFile& ini, const QString& cnpj) {
    AjustesCTe a;
    a.CNPJ = cnpj;
    a.TipoDACTE = ini.ReadInteger(QStringLiteral("DACTE"), QStringLiteral("Tipo_") + cnpj, 0);
    a.FormaEmissao = ini.ReadInteger(QStringLiteral("GeralCTE"), QStringLiteral("FormaEmissao_") + cnpj, 0);
    a.Ambiente = ini.ReadInteger(QStringLiteral("WebServiceCTE"), QStringLiteral("Ambiente_") + cnpj, 0);
    a.Tributacao = ini.ReadInteger(QStringLiteral("CRTCTE"), QStringLiteral("Tributacao_") + cnpj, 0);
    a.RNTRC = ini.ReadString(QStringLiteral("GeralCTE"), QStringLiteral("RNTRC_") + cnpj, QString());
    return a;
}

// The position in UnidadesCarga() is cast straight to TUnidMed, so that list must keep the order
// of the enumeration. A text that is not listed, a blank one included, becomes kilograms instead
// of an error.
TUnidMed UnidadeMedida(const QString& texto) {
    const qsizetype i = UnidadesCarga().indexOf(texto.trimmed());
    return i < 0 ? TUnidMed::uKG : TUnidMed(int(i));
}

namespace {

// A missing column and a null one both read as 0, so the caller cannot tell them from a typed
// zero.
double numeroCTe(const TDataSet& ds, const char* coluna) {
    const TField* f = ds.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

int inteiroCTe(const TDataSet& ds, const char* coluna) {
    const TField* f = ds.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? int(f->AsInteger()) : 0;
}

// Amounts and ICMS rates pass through this rounding; the cargo quantity does not, see cargaCTe.
Currency dinheiro(double v) {
    return Currency(Arredondar2(v));
}

// The enumeration value at the text's place in the list; a text not listed leaves the default.
template <class E> void escolher(const QStringList& nomes, const QString& texto, E& destino) {
    // The comparison is exact apart from outer spaces, so case and accents count. The list has to
    // follow the enumeration's order: a text at index 2 becomes E(2).
    const qsizetype i = nomes.indexOf(texto.trimmed());
    if (i >= 0)
        destino = E(int(i));
}

// A taxed ICMS group (00, 20, 90): its situation, base, rate and value, and the base's reduction and the
// credit where the group has them.
template <class G>
void tributado(G& g, TCSTIcms cst, Currency base, Currency aliq, Currency valor, Currency reducao,
               Currency credito) {
    // One body serves the three group types. The caller passes every value, and the ones the group
    // has no member for are dropped.
    g.CST = cst;
    g.vBC = base;
    g.pICMS = aliq;
    g.vICMS = valor;
    // Tested at compile time: without it the template would not compile for a group type that
    // lacks the member.
    if constexpr (requires { g.pRedBC; })
        g.pRedBC = reducao;
    if constexpr (requires { g.vCred; })
        g.vCred = credito;
}

// A person of the people list, its city's name and state, as the document's parties take them.
struct Pessoa {
    QString CNPJCPF, IE, xNome, xFant, fone, xLgr, nro, xCpl, xBairro, xMun, UF;
    int cMun = 0, CEP = 0;
};

// Leaves the Clientes cursor on the person found. A false return means no code or an unknown one,
// and callers then leave that party of the document as it was.
bool pessoa(CteDados& d, int codCli, Pessoa& p) {
    // Cleared before the search, so a caller that reuses the same Pessoa for several parties never
    // sees data of the previous one.
    p = Pessoa{};
    TDBQuery& c = d.Clientes();
    if (codCli <= 0 || !c.Locate(QStringLiteral("CODCLI"), codCli))
        return false;
    p.CNPJCPF = SomenteNumeros(TextoDe(c, "CPF"));
    const QString rg = TextoDe(c, "RG");
    // Fourteen digits mean a CNPJ. Only a company gets a state registration, with ISENTO standing
    // in for a blank one; for an eleven-digit CPF the IE stays empty and the RG column is not
    // passed on.
    if (p.CNPJCPF.size() == 14)
        p.IE = rg.isEmpty() ? QStringLiteral("ISENTO") : rg;
    p.xNome = TextoDe(c, "RAZAOSOC");
    p.xFant = TextoDe(c, "NOME");
    p.fone = TextoDe(c, "TEL");
    p.xLgr = TextoDe(c, "RUA");
    p.nro = TextoDe(c, "NUMERO");
    p.xCpl = TextoDe(c, "COMPLEMENTO");
    p.xBairro = TextoDe(c, "BAIRRO");
    p.cMun = inteiroCTe(c, "CODCIDADE");
    // A city code that is not registered gives an empty name and state, while the code itself is
    // still kept.
    p.xMun = d.Cidades().Lookup(QStringLiteral("CODCIDADE"), p.cMun, QStringLiteral("DESCRICAO")).toString();
    p.UF = d.Cidades().Lookup(QStringLiteral("CODCIDADE"), p.cMun, QStringLiteral("UF")).toString();
    // Stored with or without its hyphen; 0 when it holds no digits.
    p.CEP = SomenteNumeros(TextoDe(c, "CEP")).toInt();
    return true;
}

void endereco(const Pessoa& p, ctm::TEndereco& e) {
    e.xLgr = p.xLgr;
    e.nro = p.nro;
    e.xCpl = p.xCpl;
    e.xBairro = p.xBairro;
    e.cMun = p.cMun;
    e.xMun = p.xMun;
    e.CEP = p.CEP;
    e.UF = p.UF;
    // The country is fixed, so every address written through this function is a Brazilian one.
    e.cPais = 1058;
    e.xPais = QStringLiteral("BRASIL");
}

// Serves party types with and without a trade name: the assignment is compiled only where xFant
// exists. Where it exists, comFantasia decides at run time; the taker and the sender pass true,
// the recipient, dispatcher and receiver false.
template <class P> void parte(const Pessoa& p, P& destino, bool comFantasia) {
    destino.CNPJCPF = p.CNPJCPF;
    destino.IE = p.IE;
    destino.xNome = p.xNome;
    if constexpr (requires { destino.xFant; })
        if (comFantasia)
            destino.xFant = p.xFant;
    destino.fone = p.fone;
}

} // namespace

namespace {

// The code is written even when the city is not found; only the name and state are then empty.
void cidadeCTe(CteDados& d, int cod, int& cMun, QString& xMun, QString& uf) {
    cMun = cod;
    xMun = d.Cidades().Lookup(QStringLiteral("CODCIDADE"), cod, QStringLiteral("DESCRICAO")).toString();
    uf = d.Cidades().Lookup(QStringLiteral("CODCIDADE"), cod, QStringLiteral("UF")).toString();
}

// Order matters inside: cUF has to be set before dhEmi, whose offset depends on it. Texts that
// match no list entry leave the model's own default in place.
void identificacaoCTe(ctm::TIde& ide, CteDados& d, const AjustesCTe& a, int cct, const QString& tipoCTe) {
    const TDBQuery& h = d.Cabecalho();
    TDBQuery& cfop = d.CFOP();
    // When the CFOP is not in the register, the code typed in the header is still used, but the
    // nature of the operation stays empty.
    const bool temCfop = cfop.Locate(QStringLiteral("NUMCFOP"), TextoDe(h, "NUMCFOP"));
    // A municipality code has seven digits and the first two are the state: 3550308 / 100000 = 35.
    // A company without a city gives 0.
    ide.cUF = inteiroCTe(d.Empresa(), "CODCIDADE") / 100000;
    ide.cCT = cct;
    ide.CFOP = SomenteNumeros(temCfop ? TextoDe(cfop, "NUMCFOP") : TextoDe(h, "NUMCFOP")).toInt();
    ide.natOp = temCfop ? TextoDe(cfop, "DESCRICAO") : QString();
    // Only these two exact texts are recognised; anything else, a blank included, counts as
    // fpOutros.
    const QString forPag = TextoDe(h, "FORPAG");
    ide.forPag = forPag == QLatin1String("PAGO")      ? TCTeFormaPagamento::fpPago
                 : forPag == QLatin1String("A PAGAR") ? TCTeFormaPagamento::fpAPagar
                                                      : TCTeFormaPagamento::fpOutros;
    ide.modelo = 57;
    ide.serie = talvex::transport::kSerieCTe;
    ide.nCT = inteiroCTe(h, "N_CTE");
    // The instant typed (the machine's clock) at the offset of the issuer's state.
    ide.dhEmi = RUVeDFeUtil::InstanteDoEmitente(h.FieldByName(QStringLiteral("DATA")).AsDateTime(),
                                                RUVeDFeConversao::CodigoParaUF(ide.cUF),
                                                RUVeDFeUtil::TimeZoneConfGlobal());
    ide.tpImp = a.TipoDACTE != 0 ? talvex::dfe::TRUVeTipoImpressao::tiPaisagem
                                 : talvex::dfe::TRUVeTipoImpressao::tiRetrato;
    ide.tpEmis = FormaEmissao(a.FormaEmissao, ide.tpEmis);
    ide.tpAmb = a.Ambiente != 0 ? TRUVeTipoAmbiente::taHomologacao : TRUVeTipoAmbiente::taProducao;
    // The same labels are compared again in PreencherCTe and remetenteCTe, so a label changed here
    // must change there too, accents included.
    escolher(QStringList{QStringLiteral("NORMAL"), QStringLiteral("COMPLEMENTO DE VALORES"),
                         QStringLiteral("ANULAÇÃO"), QStringLiteral("SUBSTITUTO")},
             tipoCTe, ide.tpCTe);
    ide.procEmi = TRUVeProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("5.0");
    if (!TextoDe(h, "REF_CTE").isEmpty())
        ide.refCTe = TextoDe(h, "REF_CTE");
    cidadeCTe(d, inteiroCTe(h, "C_MUN_ENV"), ide.cMunEnv, ide.xMunEnv, ide.UFEnv);
    cidadeCTe(d, inteiroCTe(h, "C_MUN_INI"), ide.cMunIni, ide.xMunIni, ide.UFIni);
    cidadeCTe(d, inteiroCTe(h, "C_MUN_FIM"), ide.cMunFim, ide.xMunFim, ide.UFFim);
    ide.modal = TModal::mdRodoviario;
    // Compared without regard to case, accented letters included.
    static const QStringList servicos{
        QStringLiteral("normal"), QStringLiteral("subcontratação"), QStringLiteral("redespacho"),
        QStringLiteral("redespacho intermediário"), QStringLiteral("serviço vinculado a multimodal")};
    // The row's text is lower-cased before the search, so an entry added to the list must be
    // written in lower case or it would not match.
    escolher(servicos, TextoDe(h, "TIPO_SERV").toLower(), ide.tpServ);
    ide.retira = TCTeRetira::rtSim;
    ide.xDetRetira.clear();
}

// The taker goes to one of two places. When it is one of the four parties, toma03 holds only which
// one and c.toma its details; when it is somebody else, toma4 holds both the role and the details.
void tomadorCTe(ctm::TCTe& c, CteDados& d) {
    const TDBQuery& h = d.Cabecalho();
    ctm::TIde& ide = *c.ide;
    const QString tomador = TextoDe(h, "TOMADOR");
    Pessoa p;
    const bool temTomador = pessoa(d, inteiroCTe(h, "CODCLI_TOMADOR"), p);
    // A blank taker also comes this way, and then escolher finds nothing and toma03 keeps its
    // default.
    if (tomador != QLatin1String("OUTROS")) {
        if (temTomador) {
            parte(p, *c.toma, true);
            endereco(p, *c.toma->enderToma);
            c.toma->email.clear();
        }
        // Set even when the person was not found, because the role comes from the header's text
        // and not from the people list.
        escolher(QStringList{QStringLiteral("REMETENTE"), QStringLiteral("EXPEDIDOR"),
                             QStringLiteral("RECEBEDOR"), QStringLiteral("DESTINATÁRIO")},
                 tomador, ide.toma03->Toma);
    } else {
        ide.toma4->toma = TCTeTomador::tmOutros;
        if (temTomador) {
            parte(p, *ide.toma4, true);
            endereco(p, *ide.toma4->enderToma);
        }
    }
}

// The CNPJ comes from the settings, the rest from the company's row. The CRT set at the end is
// what icmsCTe later branches on, so this has to run before it.
void emitenteCTe(ctm::TEmit& emitente, const TDataSet& e, const AjustesCTe& a) {
    emitente.CNPJ = a.CNPJ;
    emitente.IE = SomenteNumeros(TextoDe(e, "RG"));
    emitente.xNome = TextoDe(e, "RAZAOSOC");
    emitente.xFant = TextoDe(e, "NOMEFANT");
    ctm::TEnderEmit& ender = *emitente.enderEmit;
    // The trim removes the leading space left when the street type is blank.
    ender.xLgr = (TextoDe(e, "TIPO_LOGRADOURO") + QLatin1Char(' ') + TextoDe(e, "LOGRADOURO")).trimmed();
    ender.fone = SomenteNumeros(TextoDe(e, "TEL"));
    const QString cep = SomenteNumeros(TextoDe(e, "CEP"));
    // An empty text would become 0 through toInt, so the issuer's missing CEP stops the generation
    // with a message the user can act on. The other parties' CEP may stay 0.
    if (cep.isEmpty())
        throw ERegistroInvalido(
            QStringLiteral("A empresa não tem CEP: informe o CEP no cadastro da empresa."));
    ender.CEP = cep.toInt();
    ender.nro = TextoDe(e, "NUMERO");
    ender.xCpl = TextoDe(e, "COMPLEMENTO");
    ender.xBairro = TextoDe(e, "BAIRRO");
    ender.cMun = inteiroCTe(e, "CODCIDADE");
    ender.xMun = TextoDe(e, "CIDADE");
    ender.UF = TextoDe(e, "UF");
    // A setting outside 0 to 2 leaves the CRT that the model already had.
    switch (a.Tributacao) {
    case 0:
        emitente.CRT = TCRT::crtSimplesNacional;
        break;
    case 1:
        emitente.CRT = TCRT::crtSimplesExcessoReceita;
        break;
    case 2:
        emitente.CRT = TCRT::crtRegimeNormal;
        break;
    default:
        break;
    }
}

// The sender and the documents it carries, by the model in their keys.
void remetenteCTe(ctm::TCTe& c, CteDados& d, const QString& tipoCTe, bool complemento) {
    Pessoa p;
    // Without a sender the function ends here, so the documents listed on the screen are not added
    // either.
    if (!pessoa(d, inteiroCTe(d.Cabecalho(), "CODCLI_REMETENTE"), p))
        return;
    ctm::TInfCTeNorm& norm = *c.infCTeNorm;
    parte(p, *c.rem, true);
    endereco(p, *c.rem->enderReme);
    const LinhasDetalhe docs{d.Documentos()};
    for (int i = 0; i < docs.Count(); ++i) {
        const QString chave = SomenteNumeros(docs.texto(i, "CHAVE_NFE"));
        // In the 44-digit access key the model follows the state (2 digits), year and month (4)
        // and CNPJ (14), so it starts at index 20. A key too short to reach it gives an empty
        // model and is skipped.
        const QString modelo = chave.mid(20, 2);
        if (modelo == QLatin1String("55"))
            norm.infDoc->infNFe->New()->chave = chave;
        else if (modelo == QLatin1String("57")) {
            // Where a referenced CT-e goes depends on the type of this one. A complement gets one
            // item per key; an annulment or a substitute has a single field, so with several keys
            // the last one stays. For a normal CT-e the key is ignored.
            if (complemento)
                c.infCteComp10->New()->chCTe = chave;
            else if (tipoCTe == QStringLiteral("ANULAÇÃO"))
                c.infCteAnu->chCTe = chave;
            else if (tipoCTe == QLatin1String("SUBSTITUTO"))
                norm.infCteSub->chCte = chave;
        }
    }
}

// Other documents. The layout carries either NF-e or other documents, never both.
void demaisDocumentosCTe(ctm::TInfCTeNorm& norm, CteDados& d) {
    const LinhasDetalhe outros{d.DemaisDoc()};
    // Relies on remetenteCTe having run already, since that is where infNFe is filled.
    if (outros.Count() > 0 && norm.infDoc->infNFe->Count() > 0)
        throw ERegistroInvalido(QStringLiteral("O CTe não pode levar NFe e Demais Documentos ao mesmo tempo: "
                                               "remova as NFe ou os Demais Documentos antes de gerá-lo."));
    // A blank or unreadable date becomes a null QDateTime and raises nothing.
    const auto data = [](const QString& t) {
        const QDate dt = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        return dt.isValid() ? QDateTime(dt, QTime(0, 0)) : QDateTime();
    };
    for (int i = 0; i < outros.Count(); ++i) {
        ctm::TInfOutrosCollectionItem& o = *norm.infDoc->infOutros->New();
        // The first two characters are the type's code: "00" gives 0 and takes the declaration
        // branch, "99" the other one. Text that does not start with two digits also gives 0.
        if (outros.texto(i, "TIPO_DOC").left(2).toInt() != 0) {
            o.tpDoc = TCTeTipoDocumento::tdOutros;
            o.descOutros = outros.texto(i, "DESC_OUTROS");
        } else {
            o.tpDoc = TCTeTipoDocumento::tdDeclaracao;
        }
        o.nDoc = outros.texto(i, "NUMERO_DOC");
        o.dEmi = data(outros.texto(i, "DATA_EMISSAO"));
        o.vDocFisc = dinheiro(outros(i, "VALOR_DOCUMENTO").toDouble());
        o.dPrev = data(outros.texto(i, "DATA_PREVISTA"));
    }
}

// Recipient, dispatcher and receiver.
void destinoCTe(ctm::TCTe& c, CteDados& d) {
    // These parties are optional. One Pessoa is reused for the three searches, which works because
    // pessoa() clears it each time.
    const TDBQuery& h = d.Cabecalho();
    Pessoa p;
    if (pessoa(d, inteiroCTe(h, "CODCLI_DEST"), p)) {
        parte(p, *c.dest, false);
        endereco(p, *c.dest->enderDest);
    }
    if (pessoa(d, inteiroCTe(h, "CODCLI_EXPEDIDOR"), p)) {
        parte(p, *c.exped, false);
        endereco(p, *c.exped->enderExped);
    }
    if (pessoa(d, inteiroCTe(h, "CODCLI_RECEBEDOR"), p)) {
        parte(p, *c.receb, false);
        endereco(p, *c.receb->enderReceb);
    }
}

// The service's value and its components, and the complement.
void prestacaoCTe(ctm::TCTe& c, CteDados& d, bool complemento) {
    const TDBQuery& h = d.Cabecalho();
    // Both totals come from the header; they are not summed from the components listed below.
    c.vPrest->vTPrest = dinheiro(numeroCTe(h, "V_TOTAL"));
    c.vPrest->vRec = dinheiro(numeroCTe(h, "V_RECEBER"));
    const LinhasDetalhe comps{d.Componentes()};
    for (int i = 0; i < comps.Count(); ++i) {
        ctm::TCompCollectionItem& comp = *c.vPrest->Comp->New();
        comp.xNome = comps.texto(i, "DESCRICAO");
        comp.vComp = dinheiro(comps(i, "VALOR").toDouble());
    }

    // A complement gets neither the service characteristic nor the tax transparency note. A null
    // VALOR_ICMS is printed as zero, and 1234.5 comes out as R$ 1.234,50 whatever the machine's
    // regional settings.
    if (!complemento) {
        c.Compl->xCaracAd = QStringLiteral("Normal");
        ctm::TObsContCollectionItem& obs = *c.Compl->ObsCont->New();
        obs.xCampo = QStringLiteral("Lei da Transparencia");
        obs.xTexto = QStringLiteral("O valor aproximado dos tributos e de ") +
                     FormatCurr(QStringLiteral("R$ #,##0.00"), dinheiro(numeroCTe(h, "VALOR_ICMS")),
                                TFormatSettings::Brazil());
    }
    // Outside the condition above, so a complement carries the typed remarks too.
    c.Compl->xObs = TextoDe(h, "OBS");
}

// ICMS: the simple national whatever the situation; otherwise the situation's group.
void icmsCTe(ctm::TICMS& icms, TCRT crt, const TDBQuery& h) {
    // Returns before the situation and the amounts are read, so whatever the header holds in its
    // ICMS columns does not reach the document of such an issuer.
    if (crt == TCRT::crtSimplesNacional || crt == TCRT::crtSimplesExcessoReceita) {
        icms.SituTrib = TCSTIcms::cstICMSSN;
        icms.ICMSSN->indSN = 1;
        return;
    }
    icms.ICMSSN->indSN = 0;
    const Currency base = dinheiro(numeroCTe(h, "BASE_ICMS")), aliq = dinheiro(numeroCTe(h, "ALIQ_ICMS")),
                   valor = dinheiro(numeroCTe(h, "VALOR_ICMS")),
                   reducao = dinheiro(numeroCTe(h, "ALIQ_REDUCAO_ICMS")),
                   credito = dinheiro(numeroCTe(h, "VALOR_CREDITO_ICMS"));
    // Only the two leading characters count, so "20 - ..." selects 20. A blank text converts to 0
    // and selects 00.
    switch (TextoDe(h, "CST_ICMS").left(2).toInt()) {
    case 0:
        icms.SituTrib = TCSTIcms::cst00;
        tributado(*icms.ICMS00, TCSTIcms::cst00, base, aliq, valor, reducao, credito);
        break;
    case 20:
        icms.SituTrib = TCSTIcms::cst20;
        tributado(*icms.ICMS20, TCSTIcms::cst20, base, aliq, valor, reducao, credito);
        break;
    case 40:
    case 41:
    // These three situations share one group and differ only in its CST; no base, rate or value is
    // written for them.
    case 51: {
        const int cst = TextoDe(h, "CST_ICMS").left(2).toInt();
        const TCSTIcms s = cst == 40 ? TCSTIcms::cst40 : cst == 41 ? TCSTIcms::cst41 : TCSTIcms::cst51;
        icms.SituTrib = s;
        icms.ICMS45->CST = s;
        break;
    }
    case 60:
        icms.SituTrib = TCSTIcms::cst60;
        icms.ICMS60->CST = TCSTIcms::cst60;
        // For situation 60 the same header columns stand for the tax already withheld, so they go
        // to the withheld fields, and the reduction is not used.
        icms.ICMS60->vBCSTRet = base;
        icms.ICMS60->pICMSSTRet = aliq;
        icms.ICMS60->vICMSSTRet = valor;
        icms.ICMS60->vCred = credito;
        break;
    case 90:
        icms.SituTrib = TCSTIcms::cst90;
        tributado(*icms.ICMS90, TCSTIcms::cst90, base, aliq, valor, reducao, credito);
        break;
    // Any other code leaves the situation as the model had it.
    default:
        break;
    }
}

void cargaCTe(ctm::TInfCarga& carga, CteDados& d) {
    const TDBQuery& h = d.Cabecalho();
    carga.vCarga = dinheiro(numeroCTe(h, "V_CARGA"));
    carga.proPred = TextoDe(h, "PRODUTO_PREDOMINANTE");
    const LinhasDetalhe q{d.Quantidades()};
    for (int i = 0; i < q.Count(); ++i) {
        ctm::TInfQCollectionItem& item = *carga.infQ->New();
        // Through UnidadeMedida, so a unit outside the list is sent as kilograms.
        item.cUnid = UnidadeMedida(q.texto(i, "UNIDADE"));
        item.tpMed = q.texto(i, "MEDIDA");
        // Converted without dinheiro, so a quantity keeps decimals that an amount of money would
        // lose to rounding.
        item.qCarga = Currency(q(i, "QUANTIDADE").toDouble());
    }
}

// A vehicle of the document, from the vehicle register, and its owner when the register names one.
void veiculoCTe(ctm::TVeicCollectionItem& v, int codVeiculo, TDBQuery& cadastro) {
    // Reads the register's current row, so the caller must have located codVeiculo first; the code
    // itself is used only for cInt.
    v.cInt = QString::number(codVeiculo);
    v.RENAVAM = TextoDe(cadastro, "RENAVAM");
    // ABC-1234 goes out as ABC1234.
    v.placa = TextoDe(cadastro, "PLACA").remove(QLatin1Char('-'));
    v.tara = inteiroCTe(cadastro, "TARA");
    v.capKG = inteiroCTe(cadastro, "CAP_KG");
    v.capM3 = inteiroCTe(cadastro, "CAP_M3");
    v.UF = TextoDe(cadastro, "UF");
    escolher(VeiculoDados::TiposVeiculo(), TextoDe(cadastro, "TIPO_VEICULO"), v.tpVeic);
    escolher(VeiculoDados::TiposRodado(), TextoDe(cadastro, "TP_ROD"), v.tpRod);
    escolher(VeiculoDados::TiposCarroceria(), TextoDe(cadastro, "TP_CAR"), v.tpCar);
    escolher(VeiculoDados::TiposPropriedade(), TextoDe(cadastro, "TIPO_PROPRIEDADE"), v.tpProp);
    const QString dono = SomenteNumeros(TextoDe(cadastro, "CPF"));
    // The owner's document decides whether there is an owner: when it is blank, the other owner
    // columns are ignored.
    if (dono.isEmpty())
        return;
    ctm::TProp& prop = *v.Prop;
    prop.CNPJCPF = dono;
    if (dono.size() == 14)
        prop.IE = TextoDe(cadastro, "IE").isEmpty() ? QStringLiteral("ISENTO") : TextoDe(cadastro, "IE");
    prop.RNTRC = TextoDe(cadastro, "RNTRC");
    prop.xNome = TextoDe(cadastro, "NOME_PROPRIETARIO");
    prop.UF = TextoDe(cadastro, "UF_PROPRIETARIO");
    escolher(VeiculoDados::TiposProprietario(), TextoDe(cadastro, "TIPO_PROPRIETARIO"), prop.tpProp);
}

// Road modal: vehicles and the driver.
void rodoviarioCTe(ctm::TRodo& rodo, CteDados& d, const AjustesCTe& a) {
    const TDBQuery& h = d.Cabecalho();
    // This is the issuer's RNTRC, from the settings; the one of each vehicle's owner comes from
    // the register in veiculoCTe.
    rodo.RNTRC = a.RNTRC;
    rodo.dPrev = h.FieldByName(QStringLiteral("DATA_PREV")).AsDateTime();
    rodo.lota = TCTeLotacao::ltSim;
    const LinhasDetalhe veiculos{d.VeiculosCTe()};
    TDBQuery& cadastro = d.Veiculos();
    for (int i = 0; i < veiculos.Count(); ++i) {
        const int codVeiculo = veiculos(i, "CODVEICULO").toInt();
        // The Locate also places the cursor that veiculoCTe reads. Going on after a failed one
        // would copy the data of some other vehicle, so the generation stops.
        if (!cadastro.Locate(QStringLiteral("CODVEICULO"), codVeiculo))
            throw ERegistroInvalido(QStringLiteral("Veículo %1 do CTe não está cadastrado.").arg(codVeiculo));
        veiculoCTe(*rodo.veic->New(), codVeiculo, cadastro);
    }
    const int condutor = inteiroCTe(h, "CODCONDUTOR");
    // The driver is optional: a null or zero code skips it, but a code missing from the register
    // is an error.
    if (condutor > 0) {
        TDBQuery& cond = d.Condutores();
        if (!cond.Locate(QStringLiteral("CODCONDUTOR"), condutor))
            throw ERegistroInvalido(QStringLiteral("Condutor %1 do CTe não está cadastrado.").arg(condutor));
        ctm::TMotoCollectionItem& m = *rodo.moto->New();
        m.xNome = TextoDe(cond, "NOME");
        m.CPF = TextoDe(cond, "CPF");
    }
}

// The parties allowed to obtain the XML.
void autorizadosXmlCTe(ctm::TCTe& c, CteDados& d) {
    // A query of its own on the same connection. Every row of the table is added, whatever the
    // CT-e's parties are.
    TDBQuery aut(&d.Conexao());
    aut.SQL.SetText(QStringLiteral(R"(select "CNPJCPF" from "AUT_XML" order by 1)"));
    aut.Open();
    for (aut.First(); !aut.Eof(); aut.Next())
        c.autXML->New()->CNPJCPF = SomenteNumeros(aut.Fields(0).AsString());
    aut.Close();
}

} // namespace

// Fills c from the saved document. The order is binding in two places: the issuer before the ICMS,
// which depends on its CRT, and the sender before the other documents, which are checked against
// its NF-e. Items are added with New(), so c must come in empty or they would be doubled, and an
// exception halfway leaves it partly filled.
void PreencherCTe(ctm::TCTe& c, CteDados& d, const AjustesCTe& a) {
    d.ConferirParaGerar();
    // Taken before the header is read below, so the code is settled before any part of the model
    // is written.
    const int cct = d.CodigoNumerico();
    const QString tipoCTe = TextoDe(d.Cabecalho(), "TIPO_CTE");
    const bool complemento = tipoCTe == QLatin1String("COMPLEMENTO DE VALORES");

    identificacaoCTe(*c.ide, d, a, cct, tipoCTe);
    tomadorCTe(c, d);
    emitenteCTe(*c.Emit, d.Empresa(), a);
    remetenteCTe(c, d, tipoCTe, complemento);
    demaisDocumentosCTe(*c.infCTeNorm, d);
    destinoCTe(c, d);
    prestacaoCTe(c, d, complemento);
    icmsCTe(*c.imp->ICMS, c.Emit->CRT, d.Cabecalho());
    // A complement only adds values to an earlier CT-e, so it carries no cargo data; the road
    // modal below is still filled.
    if (!complemento)
        cargaCTe(*c.infCTeNorm->infCarga, d);
    rodoviarioCTe(*c.infCTeNorm->rodo, d, a);
    autorizadosXmlCTe(c, d);
}

} // namespace talvex::transport
