// The CF-e's INI form: the sale as sections and keys, written by the component and read by TCFe. Every value
// is described once below (section, key, the older keys still read, and how it goes to and from the
// document), so what one side writes the other reads. Numbers are written with "." and read with either
// mark, dates as dd/mm/yyyy hh:nn:ss: never through the machine's locale.

#include "fiscal/sat/cfe_ini.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/conversao_sat.h"
#include "platform/base/ini_file.h"

#include <QStringList>
#include <vector>

namespace talvex::sat {

// Named, so that the unity batch keeps its helpers apart from the other files'.
namespace forma_ini {

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 comes out as "0.3", and the 'g'
// format drops trailing zeros, so 10.50 is written "10.5". From 1e15 up, or below 0.0001, it turns
// to exponent form, as in "1e-05".
QString numero(double v) {
    return QString::number(v, 'g', 15);
}
// Amounts share the number format, so 12.00 is written "12" and not with two fixed decimals.
QString moeda(const Currency& c) {
    return numero(c.toDouble());
}
// An invalid moment gives empty text, which lerDocumento passes over when it looks for the
// emission. "hh" without an AM/PM mark is the 24-hour clock.
QString dataHora(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

// One value of the form: where it is written, the keys read (the written one first, older ones after) and
// how it goes between the document (or one of its items) and its text.
template <class D> struct Campo {
    // Empty in the item tables: there the section is the group's stem plus the item's number, and
    // the caller passes it to lerCampo.
    const char* secao;
    // Needs at least one key, because the writer takes front() without a check. The order of the
    // older keys is their order of preference.
    std::vector<const char*> chaves;
    std::function<QString(const D&)> escrever;
    // Gets the target itself and not just a place for the result, so a conversion can fall back on
    // the value already there.
    std::function<void(D&, const QString&)> ler;
};

// Blank text, a decimal part or a number too big for int makes toInt fail, and atual comes back:
// "12" gives 12, while "12.0" and "abc" give the value passed in.
int inteiro(const QString& t, int atual) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : atual;
}

template <class E> std::function<void(E&, const QString&)> codigo(E (*de)(bool&, const QString&)) {
    return [de](E& e, const QString& t) {
        bool ok = false;
        e = de(ok, t.trimmed());
    };
}

using D = TCFe;
using I = TDetCollectionItem;

// Each of these macros expands to two lambdas separated by a comma, which fill escrever and ler of
// a Campo in that order. The lambdas are generic, so the same macro serves the document and its
// items. Text is kept as read, without trimming.
#define TXT(expr) [](const auto& x) { return QString(x.expr); }, [](auto& x, const QString& t) { x.expr = t; }
// Passes the present value to inteiro, so a key with unreadable text leaves the field as it was.
#define INT(expr)                                                                                            \
    [](const auto& x) { return QString::number(x.expr); },                                                   \
        [](auto& x, const QString& t) { x.expr = inteiro(t, x.expr); }
// For fields held as Currency. The text is read by lerDecimal, and only the result is turned into
// Currency.
#define DEC(expr)                                                                                            \
    [](const auto& x) { return moeda(x.expr); },                                                             \
        [](auto& x, const QString& t) { x.expr = Currency(talvex::dfe::lerDecimal(t)); }
// For fields held as double, such as the quantity and the unit price; they never pass through
// Currency.
#define DBL(expr)                                                                                            \
    [](const auto& x) { return numero(x.expr); },                                                            \
        [](auto& x, const QString& t) { x.expr = talvex::dfe::lerDecimal(t); }
// The second argument names the pair of converters by token pasting: COD(ide.tpAmb, TpAmb) writes
// with TpAmbToStr and reads with StrToTpAmb. A new enumeration needs both functions under that
// naming, and both in talvex::sat.
#define COD(expr, nome)                                                                                      \
    [](const auto& x) { return talvex::sat::nome##ToStr(x.expr); }, [](auto& x, const QString& t) {          \
        bool ok = false;                                                                                     \
        x.expr = talvex::sat::StrTo##nome(ok, t.trimmed());                                                  \
    }

// Row order is file order, and the rows of one section must stay together: the writer opens a new
// header whenever the section changes, so a stray row would repeat a header. The first key of a
// row is the one written. Changing it breaks the reading of existing files unless the old name
// stays in the list. The table is built once, on first use.
const std::vector<Campo<D>>& camposDocumento() {
    static const std::vector<Campo<D>> c = {
        {"infCFe", {"ID"}, TXT(infCFe.ID)},
        {"infCFe", {"VersaoDadosEnt"}, DEC(infCFe.versaoDadosEnt)},
        {"infCFe", {"versao"}, DEC(infCFe.versao)},
        {"infCFe", {"versaoSB"}, INT(infCFe.versaoSB)},
        {"Identificacao", {"cUF"}, INT(ide.cUF)},
        {"Identificacao", {"cNF", "Codigo"}, INT(ide.cNF)},
        {"Identificacao", {"mod", "Modelo"}, INT(ide.modelo)},
        {"Identificacao", {"nserieSAT"}, INT(ide.nserieSAT)},
        {"Identificacao", {"nCFe", "nNF"}, INT(ide.nCFe)},
        {"Identificacao", {"cDV"}, INT(ide.cDV)},
        {"Identificacao", {"tpAmb"}, COD(ide.tpAmb, TpAmb)},
        {"Identificacao", {"CNPJ"}, TXT(ide.CNPJ)},
        {"Identificacao", {"signAC"}, TXT(ide.signAC)},
        {"Identificacao", {"assinaturaQRCODE"}, TXT(ide.assinaturaQRCODE)},
        {"Identificacao", {"numeroCaixa"}, INT(ide.numeroCaixa)},
        {"Emitente", {"CNPJ", "CNPJCPF"}, TXT(Emit.CNPJ)},
        {"Emitente", {"xNome", "Razao"}, TXT(Emit.xNome)},
        {"Emitente", {"xFant", "Fantasia"}, TXT(Emit.xFant)},
        {"Emitente", {"xLgr", "Logradouro"}, TXT(Emit.EnderEmit.xLgr)},
        {"Emitente", {"nro", "Numero"}, TXT(Emit.EnderEmit.nro)},
        {"Emitente", {"xCpl", "Complemento"}, TXT(Emit.EnderEmit.xCpl)},
        {"Emitente", {"xBairro", "Bairro"}, TXT(Emit.EnderEmit.xBairro)},
        {"Emitente", {"xMun", "Cidade"}, TXT(Emit.EnderEmit.xMun)},
        {"Emitente", {"CEP"}, INT(Emit.EnderEmit.CEP)},
        {"Emitente", {"IE"}, TXT(Emit.IE)},
        {"Emitente", {"IM"}, TXT(Emit.IM)},
        {"Emitente", {"cRegTrib"}, COD(Emit.cRegTrib, RegTrib)},
        {"Emitente", {"cRegTribISSQN"}, COD(Emit.cRegTribISSQN, RegTribISSQN)},
        {"Emitente", {"indRatISSQN"}, COD(Emit.indRatISSQN, IndRatISSQN)},
        {"Destinatario", {"CNPJCPF", "CNPJ", "CPF"}, TXT(Dest.CNPJCPF)},
        {"Destinatario", {"xNome", "NomeRazao"}, TXT(Dest.xNome)},
    };
    return c;
}

// Kept apart from the document's table because the reader takes these values only when a delivery
// street is present.
const std::vector<Campo<D>>& camposEntrega() {
    static const std::vector<Campo<D>> c = {
        {"Entrega", {"xLgr"}, TXT(Entrega.xLgr)}, {"Entrega", {"nro"}, TXT(Entrega.nro)},
        {"Entrega", {"xCpl"}, TXT(Entrega.xCpl)}, {"Entrega", {"xBairro"}, TXT(Entrega.xBairro)},
        {"Entrega", {"xMun"}, TXT(Entrega.xMun)}, {"Entrega", {"UF"}, TXT(Entrega.UF)},
    };
    return c;
}

// Kept apart because the totals are written after the items. The section follows the form and not
// the model: vCFeLei12741 stands under DescAcrEntr in the text but belongs to Total itself in the
// document.
const std::vector<Campo<D>>& camposTotais() {
    static const std::vector<Campo<D>> c = {
        {"Total", {"vICMS", "ValorICMS"}, DEC(Total.ICMSTot.vICMS)},
        {"Total", {"vProd", "ValorProduto"}, DEC(Total.ICMSTot.vProd)},
        {"Total", {"vDesc", "ValorDesconto"}, DEC(Total.ICMSTot.vDesc)},
        {"Total", {"vPIS", "ValorPIS"}, DEC(Total.ICMSTot.vPIS)},
        {"Total", {"vCOFINS", "ValorCOFINS"}, DEC(Total.ICMSTot.vCOFINS)},
        {"Total", {"vPISST", "ValorPISST"}, DEC(Total.ICMSTot.vPISST)},
        {"Total", {"vCOFINSST", "ValorCOFINSST"}, DEC(Total.ICMSTot.vCOFINSST)},
        {"Total", {"vOutro", "ValorOutrasDespesas"}, DEC(Total.ICMSTot.vOutro)},
        {"Total", {"vCFe", "ValorNota"}, DEC(Total.vCFe)},
        {"DescAcrEntr", {"vDescSubtot"}, DEC(Total.DescAcrEntr.vDescSubtot)},
        {"DescAcrEntr", {"vAcresSubtot"}, DEC(Total.DescAcrEntr.vAcresSubtot)},
        {"DescAcrEntr", {"vCFeLei12741"}, DEC(Total.vCFeLei12741)},
        {"ISSQNtot", {"vBC", "ValorBaseISS"}, DEC(Total.ISSQNtot.vBC)},
        {"ISSQNtot", {"vISS", "ValorISSQN"}, DEC(Total.ISSQNtot.vISS)},
        {"ISSQNtot", {"vPIS", "ValorPISISS"}, DEC(Total.ISSQNtot.vPIS)},
        {"ISSQNtot", {"vCOFINS", "ValorCONFINSISS"}, DEC(Total.ISSQNtot.vCOFINS)},
        {"ISSQNtot", {"vPISST", "ValorPISISSST"}, DEC(Total.ISSQNtot.vPISST)},
        {"ISSQNtot", {"vCOFINSST", "ValorCONFINSISSST"}, DEC(Total.ISSQNtot.vCOFINSST)},
    };
    return c;
}

// The groups of one item: the section's stem and its values.
struct GrupoItem {
    // The item's number is added in three digits, so "Produto" becomes "Produto001" for the first
    // item.
    const char* secao;
    std::vector<Campo<I>> campos;
};

// The stems are also compared by name in lerItens, which decides there whether a group is present,
// and in gerarCFeIni, which hangs the item's observations on "Produto". Renaming one here means
// changing those places too. As in the document's table, the first key is the written one;
// vItem12741 goes with the product though the model keeps it in Imposto.
const std::vector<GrupoItem>& gruposItem() {
    static const std::vector<GrupoItem> g = {
        {"Produto",
         {{"", {"cProd", "Codigo"}, TXT(Prod.cProd)},
          {"", {"cEAN", "EAN"}, TXT(Prod.cEAN)},
          {"", {"xProd", "Descricao"}, TXT(Prod.xProd)},
          {"", {"NCM"}, TXT(Prod.NCM)},
          {"", {"CEST"}, TXT(Prod.CEST)},
          {"", {"CFOP"}, TXT(Prod.CFOP)},
          {"", {"uCom", "Unidade"}, TXT(Prod.uCom)},
          {"",
           {"Combustivel"},
           [](const I& i) { return QString::number(i.Prod.EhCombustivel ? 1 : 0); },
           [](I& i, const QString& t) { i.Prod.EhCombustivel = inteiro(t, 0) == 1; }},
          {"", {"qCom", "Quantidade"}, DBL(Prod.qCom)},
          {"", {"vUnCom", "ValorUnitario"}, DBL(Prod.vUnCom)},
          {"", {"vProd", "ValorTotal"}, DEC(Prod.vProd)},
          {"", {"indRegra"}, COD(Prod.indRegra, IndRegra)},
          {"", {"vDesc", "ValorDesconto"}, DEC(Prod.vDesc)},
          {"", {"vOutro"}, DEC(Prod.vOutro)},
          {"", {"vItem"}, DEC(Prod.vItem)},
          {"", {"vRatDesc"}, DEC(Prod.vRatDesc)},
          {"", {"vRatAcr"}, DEC(Prod.vRatAcr)},
          {"",
           {"cANP"},
           [](const I& i) { return QString::number(i.Prod.cANP); },
           [](I& i, const QString& t) { i.Prod.cANP = t.trimmed().toLongLong(); }},
          {"", {"vItem12741", "vTotTrib"}, DEC(Imposto.vItem12741)},
          {"", {"infAdProd"}, TXT(infAdProd)}}},
        {"ICMS",
         {{"", {"orig", "Origem"}, COD(Imposto.ICMS.orig, Orig)},
          {"", {"CST"}, COD(Imposto.ICMS.CST, CSTICMS)},
          {"", {"CSOSN"}, COD(Imposto.ICMS.CSOSN, CSOSNIcms)},
          {"", {"pICMS", "Aliquota"}, DEC(Imposto.ICMS.pICMS)},
          {"", {"vICMS", "Valor"}, DEC(Imposto.ICMS.vICMS)}}},
        {"PIS",
         {{"", {"CST"}, COD(Imposto.PIS.CST, CSTPIS)},
          {"", {"vBC", "ValorBase"}, DEC(Imposto.PIS.vBC)},
          {"", {"pPIS", "Aliquota"}, DEC(Imposto.PIS.pPIS)},
          {"", {"vPIS", "Valor"}, DEC(Imposto.PIS.vPIS)},
          {"", {"qBCProd", "Quantidade"}, DEC(Imposto.PIS.qBCProd)},
          {"", {"vAliqProd", "ValorAliquota"}, DEC(Imposto.PIS.vAliqProd)}}},
        {"PISST",
         {{"", {"vBC", "ValorBase"}, DEC(Imposto.PISST.vBc)},
          {"", {"pPis", "AliquotaPerc"}, DEC(Imposto.PISST.pPis)},
          {"", {"qBCProd", "Quantidade"}, DEC(Imposto.PISST.qBCProd)},
          {"", {"vAliqProd", "AliquotaValor"}, DEC(Imposto.PISST.vAliqProd)},
          {"", {"vPIS", "ValorPISST"}, DEC(Imposto.PISST.vPIS)}}},
        {"COFINS",
         {{"", {"CST"}, COD(Imposto.COFINS.CST, CSTCOFINS)},
          {"", {"vBC", "ValorBase"}, DEC(Imposto.COFINS.vBC)},
          {"", {"pCOFINS", "Aliquota"}, DEC(Imposto.COFINS.pCOFINS)},
          {"", {"vCOFINS", "Valor"}, DEC(Imposto.COFINS.vCOFINS)},
          {"", {"vAliqProd", "ValorAliquota"}, DEC(Imposto.COFINS.vAliqProd)},
          {"", {"qBCProd", "Quantidade"}, DEC(Imposto.COFINS.qBCProd)}}},
        {"COFINSST",
         {{"", {"vBC", "ValorBase"}, DEC(Imposto.COFINSST.vBC)},
          {"", {"pCOFINS", "AliquotaPerc"}, DEC(Imposto.COFINSST.pCOFINS)},
          {"", {"qBCProd", "Quantidade"}, DEC(Imposto.COFINSST.qBCProd)},
          {"", {"vAliqProd", "AliquotaValor"}, DEC(Imposto.COFINSST.vAliqProd)},
          {"", {"vCOFINS", "ValorCOFINSST"}, DEC(Imposto.COFINSST.vCOFINS)}}},
        {"ISSQN",
         {{"", {"vDeducISSQN"}, DEC(Imposto.ISSQN.vDeducISSQN)},
          {"", {"vBC", "ValorBase"}, DEC(Imposto.ISSQN.vBC)},
          {"", {"vAliq", "Aliquota"}, DEC(Imposto.ISSQN.vAliq)},
          {"", {"vISSQN", "ValorISSQN"}, DEC(Imposto.ISSQN.vISSQN)},
          {"", {"cMunFG", "MunicipioFatoGerador"}, INT(Imposto.ISSQN.cMunFG)},
          {"", {"cListServ", "CodigoServico"}, TXT(Imposto.ISSQN.cListServ)},
          {"", {"cServTribMun"}, TXT(Imposto.ISSQN.cServTribMun)},
          {"", {"cNatOp"}, INT(Imposto.ISSQN.cNatOp)},
          {"", {"indIncFisc"}, COD(Imposto.ISSQN.indIncFisc, IndIncentivo)}}},
    };
    return g;
}

#undef TXT
#undef INT
#undef DEC
#undef DBL
#undef COD

// Pads with zeros to at least three digits and never cuts: 7 gives "007" and 1000 gives "1000".
QString num3(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Reads one value: the first of its keys present in the section; none present keeps what the document has.
template <class X> void lerCampo(TMemIniFile& ini, const QString& secao, const Campo<X>& c, X& alvo) {
    // Presence decides, not content: a key that is there but empty ends the search, so with
    // "xNome=" and "Razao=Loja" the name becomes empty and the older key is not looked at.
    for (const char* chave : c.chaves) {
        const QString k = QString::fromLatin1(chave);
        if (ini.ValueExists(secao, k)) {
            c.ler(alvo, ini.ReadString(secao, k, QString()));
            return;
        }
    }
}

// True when at least one of the keys stands in the section, even with an empty value. The item
// reader uses it to tell a group that was sent from one that was not.
template <class X>
bool algumaChave(TMemIniFile& ini, const QString& secao, std::initializer_list<const char*> chaves) {
    for (const char* c : chaves)
        if (ini.ValueExists(secao, QString::fromLatin1(c)))
            return true;
    return false;
}

// Has to run before the other readers, because lerTotaisEPagamentos decides by
// infCFe.versaoDadosEnt what to read and where to put it.
void lerDocumento(TMemIniFile& ini, TCFe& c) {
    const QString inf = QStringLiteral("infCFe");
    // An older form had only "versao", for the version of the sale data.
    if (ini.ValueExists(inf, QStringLiteral("VersaoDadosEnt")) ||
        !ini.ValueExists(inf, QStringLiteral("versao"))) {
        // The current form, or one without any version: each row of the table is read as it
        // stands.
        for (const auto& campo : camposDocumento())
            lerCampo(ini, QString::fromLatin1(campo.secao), campo, c);
    } else {
        // In the older form "versao=0.07" means the version of the sale data, so it goes to
        // versaoDadosEnt. The loop below then leaves out the row keyed "versao", or the same
        // number would also land in infCFe.versao.
        c.infCFe.versaoDadosEnt =
            Currency(talvex::dfe::lerDecimal(ini.ReadString(inf, QStringLiteral("versao"), {})));
        for (const auto& campo : camposDocumento())
            if (QLatin1String(campo.chaves.front()) != QLatin1String("versao"))
                lerCampo(ini, QString::fromLatin1(campo.secao), campo, c);
    }
    const QString ide = QStringLiteral("Identificacao");
    // Without a cUF key the state's code is found from the issuer's UF by trying the codes from 11
    // to 53, the range of the Brazilian state codes; "SP", in either case, gives 35. A blank UF
    // skips the search, and a UF that matches nothing leaves cUF as it was.
    if (!ini.ValueExists(ide, QStringLiteral("cUF"))) {
        const QString uf = ini.ReadString(QStringLiteral("Emitente"), QStringLiteral("UF"), QString());
        for (int codigo = 11; codigo <= 53 && !uf.trimmed().isEmpty(); ++codigo)
            if (RUVeDFeConversao::CodigoParaUF(codigo).compare(uf.trimmed(), Qt::CaseInsensitive) == 0)
                c.ide.cUF = codigo;
    }
    QDateTime emissao;
    // The first of these keys with text in it decides. The search stops there even if that text
    // gives no valid moment, and in that case the emission stays as the document had it.
    for (const char* k : {"dhEmi", "dEmi", "Emissao"}) {
        const QString t = ini.ReadString(ide, QString::fromLatin1(k), QString());
        if (!t.isEmpty()) {
            emissao = talvex::dfe::lerDataHoraBR(t);
            break;
        }
    }
    if (emissao.isValid()) {
        c.ide.SetdEmi(emissao.date());
        // Only dhEmi is taken to carry the time. From dEmi or Emissao just the date is used, so
        // that a missing time does not overwrite the hour with midnight.
        if (ini.ValueExists(ide, QStringLiteral("dhEmi")))
            c.ide.SethEmi(emissao.time());
    }
    const QString hEmi = ini.ReadString(ide, QStringLiteral("hEmi"), QString());
    // The separate hour counts only where there is no dhEmi key. A single "h" accepts both
    // "9:05:00" and "14:05:00".
    if (!ini.ValueExists(ide, QStringLiteral("dhEmi")) && !hEmi.isEmpty())
        c.ide.SethEmi(QTime::fromString(hEmi.trimmed(), QStringLiteral("h:mm:ss")));

    // The street stands for the whole group: without it the other delivery keys are ignored. The
    // writer puts out the section even for a sale without delivery, and this test keeps such a
    // section from being read back.
    if (!ini.ReadString(QStringLiteral("Entrega"), QStringLiteral("xLgr"), QString()).isEmpty())
        for (const auto& campo : camposEntrega())
            lerCampo(ini, QString::fromLatin1(campo.secao), campo, c);
}

void lerItens(TMemIniFile& ini, TCFe& c) {
    // Items are numbered from 1 without gaps. The first number whose Produto section has neither
    // code key ends the list, so with Produto001 and Produto003 only the first is read. An empty
    // code still counts as an item.
    for (int n = 1;; ++n) {
        const QString prod = QStringLiteral("Produto") + num3(n);
        if (!algumaChave<I>(ini, prod, {"Codigo", "cProd"}))
            break;
        TDetCollectionItem& item = *c.Det.Add();
        // The number comes from the section's name, not from a key inside it.
        item.nItem = n;
        for (const GrupoItem& g : gruposItem()) {
            // All groups of an item share its number: ICMS002 and PIS002 belong to Produto002.
            const QString secao = QString::fromLatin1(g.secao) + num3(n);
            const QString nome = QString::fromLatin1(g.secao);
            // Each tax group only when its section says it is there.
            if (nome == QLatin1String("ICMS") && !algumaChave<I>(ini, secao, {"CST", "CSOSN"}))
                continue;
            if ((nome == QLatin1String("PIS") || nome == QLatin1String("COFINS")) &&
                !algumaChave<I>(ini, secao, {"CST"}))
                continue;
            if (nome == QLatin1String("PISST") || nome == QLatin1String("COFINSST")) {
                const QString pisst = QStringLiteral("PISST") + num3(n);
                if (!algumaChave<I>(ini, pisst, {"ValorBase", "Quantidade", "vBC", "qBCProd"}))
                    continue;
            }
            // No key is singled out here: the section's existence is enough.
            if (nome == QLatin1String("ISSQN") && !ini.SectionExists(secao))
                continue;
            for (const auto& campo : g.campos)
                lerCampo(ini, secao, campo, item);
        }
        // The name joins the item's number and the observation's, so the first observation of item
        // 2 is in OBSFISCODET002001. Here an empty xCampoDet ends the list, unlike the items,
        // where the key's presence is enough.
        for (int m = 1;; ++m) {
            const QString obs = QStringLiteral("OBSFISCODET") + num3(n) + num3(m);
            const QString campo = ini.ReadString(obs, QStringLiteral("xCampoDet"), QString());
            if (campo.isEmpty())
                break;
            TobsFiscoDetCollectionItem* o = item.Prod.obsFiscoDet.Add();
            o->xCampoDet = campo;
            o->xTextoDet = ini.ReadString(obs, QStringLiteral("xTextoDet"), QString());
        }
    }
}

// Relies on versaoDadosEnt being already read by lerDocumento. Payments and observations are added
// to the lists, while single values replace what was there.
void lerTotaisEPagamentos(TMemIniFile& ini, TCFe& c) {
    for (const auto& campo : camposTotais())
        lerCampo(ini, QString::fromLatin1(campo.secao), campo, c);
    const QString total = QStringLiteral("Total"), desc = QStringLiteral("DescAcrEntr");
    // Keys older forms kept in Total.
    for (const char* k : {"vDescSubtot", "vAcresSubtot"})
        if (ini.ValueExists(total, QString::fromLatin1(k)) &&
            !ini.ValueExists(desc, QString::fromLatin1(k))) {
            const Currency v(talvex::dfe::lerDecimal(ini.ReadString(total, QString::fromLatin1(k), {})));
            (QLatin1String(k) == QLatin1String("vDescSubtot") ? c.Total.DescAcrEntr.vDescSubtot
                                                              : c.Total.DescAcrEntr.vAcresSubtot) = v;
        }
    if (!ini.ValueExists(desc, QStringLiteral("vCFeLei12741")))
        for (const char* k : {"vCFeLei12741", "vTotTrib"})
            if (ini.ValueExists(total, QString::fromLatin1(k))) {
                c.Total.vCFeLei12741 =
                    Currency(talvex::dfe::lerDecimal(ini.ReadString(total, QString::fromLatin1(k), {})));
                break;
            }
    // The margin of 1e-9 keeps a version of exactly 0.09 on the right side of the comparison when
    // its double falls a hair below.
    const bool cAut = c.infCFe.versaoDadosEnt.toDouble() >= 0.09 - 1e-9;
    // For each number "pag" is tried first and "Pagto" after, so a form may use either name. A
    // number with no cMP text in either section ends the list.
    for (int n = 1;; ++n) {
        QString secao = QStringLiteral("pag") + num3(n);
        if (ini.ReadString(secao, QStringLiteral("cMP"), QString()).isEmpty()) {
            secao = QStringLiteral("Pagto") + num3(n);
            if (ini.ReadString(secao, QStringLiteral("cMP"), QString()).isEmpty())
                break;
        }
        TMPCollectionItem* p = c.Pagto.Add();
        bool ok = false;
        const QString mp =
            ini.ReadString(secao, QStringLiteral("cMP"),
                           ini.ReadString(secao, QStringLiteral("tpag"), QStringLiteral("01")));
        p->cMP = talvex::sat::StrToCodigoMP(ok, mp.trimmed());
        // An older form names the amount vPag; it is used only when the vMP key is missing.
        const QString vMP =
            ini.ValueExists(secao, QStringLiteral("vMP")) ? QStringLiteral("vMP") : QStringLiteral("vPag");
        p->vMP = Currency(talvex::dfe::lerDecimal(ini.ReadString(secao, vMP, {})));
        // Text that is no integer gives 0 here, since a new payment has no earlier value to keep.
        p->cAdmC = inteiro(ini.ReadString(secao, QStringLiteral("cAdmC"), {}), 0);
        if (cAut)
            p->cAut = ini.ReadString(secao, QStringLiteral("cAut"), QString());
        // The change belongs to the payments as a whole, though the writer repeats it in each
        // payment's section. Reading the first is enough.
        if (n == 1 && ini.ValueExists(secao, QStringLiteral("vTroco")))
            c.Pagto.vTroco =
                Currency(talvex::dfe::lerDecimal(ini.ReadString(secao, QStringLiteral("vTroco"), {})));
    }
    // Comes after the payments on purpose: a vTroco in Total replaces the one read from the first
    // payment.
    if (ini.ValueExists(total, QStringLiteral("vTroco")))
        c.Pagto.vTroco =
            Currency(talvex::dfe::lerDecimal(ini.ReadString(total, QStringLiteral("vTroco"), {})));

    const QString adic = QStringLiteral("DadosAdicionais");
    // The first key present wins, even with empty text, as in lerCampo.
    for (const char* k : {"infCpl", "Complemento"})
        if (ini.ValueExists(adic, QString::fromLatin1(k))) {
            c.InfAdic.infCpl = ini.ReadString(adic, QString::fromLatin1(k), QString());
            break;
        }
    // The version chooses the list the observations go to: up to 0.07 the one inside InfAdic,
    // above it the document's own. The margin makes exactly 0.07 count as the older layout.
    const bool ate007 = c.infCFe.versaoDadosEnt.toDouble() <= 0.07 + 1e-9;
    for (int n = 1;; ++n) {
        const QString secao = QStringLiteral("ObsFisco") + num3(n);
        QString campo = ini.ReadString(secao, QStringLiteral("xCampo"), QString());
        // Goes by empty text and not by a missing key, so an empty xCampo still lets the older
        // Campo be tried.
        if (campo.isEmpty())
            campo = ini.ReadString(secao, QStringLiteral("Campo"), QString());
        if (campo.isEmpty())
            break;
        TobsFiscoCollectionItem* o = ate007 ? c.InfAdic.obsFisco.Add() : c.obsFisco.Add();
        o->xCampo = campo;
        // The older Texto is the default of the read, so it is taken only when xTexto is not
        // found.
        o->xTexto = ini.ReadString(secao, QStringLiteral("xTexto"),
                                   ini.ReadString(secao, QStringLiteral("Texto"), {}));
    }
}

} // namespace forma_ini

using namespace forma_ini;

// Collects the form as lines, in the order in which the tables and lists are walked. Empty and
// zero values are written too, so the keys of a section do not depend on what is filled in.
QString gerarCFeIni(const TCFe& c) {
    QStringList out;
    QString secaoAtual;
    // Opens a section only when its name differs from that of the line before, so callers must put
    // out all the lines of one section in a row. The very first line always gets a header, because
    // secaoAtual starts empty.
    auto linha = [&](const QString& secao, const QString& chave, const QString& valor) {
        if (secao != secaoAtual) {
            out << QLatin1Char('[') + secao + QLatin1Char(']');
            secaoAtual = secao;
        }
        out << chave + QLatin1Char('=') + valor;
    };
    auto documento = [&](const std::vector<Campo<D>>& campos) {
        for (const auto& campo : campos)
            linha(QString::fromLatin1(campo.secao), QString::fromLatin1(campo.chaves.front()),
                  campo.escrever(c));
    };
    // Walked here and not through documento() because the emission moment has no row in the table:
    // it joins date and time, and the reader treats it apart.
    const auto& doc = camposDocumento();
    // The table keeps the sections in their order; the emission moment goes after nCFe.
    for (const auto& campo : doc) {
        linha(QString::fromLatin1(campo.secao), QString::fromLatin1(campo.chaves.front()), campo.escrever(c));
        if (QLatin1String(campo.chaves.front()) == QLatin1String("nCFe"))
            linha(QStringLiteral("Identificacao"), QStringLiteral("dhEmi"), dataHora(c.ide.Emissao()));
    }
    documento(camposEntrega());
    const auto& grupos = gruposItem();
    // The outer loop is over the groups, so with two items the text has Produto001, Produto002,
    // then ICMS001, ICMS002 and so on. The reader finds sections by name and does not depend on
    // this order.
    for (const auto& g : grupos) {
        for (int i = 0; i < c.Det.Count(); ++i) {
            const TDetCollectionItem& item = *c.Det[i];
            // The number is the item's position plus one, not its nItem, so the sections have no
            // gaps and the reader, which stops at the first one, gets every item.
            const QString secao = QString::fromLatin1(g.secao) + num3(i + 1);
            for (const auto& campo : g.campos)
                linha(secao, QString::fromLatin1(campo.chaves.front()), campo.escrever(item));
            // The item's observations follow its product directly, each in a section of its own.
            // The next header then opens by itself, since the name changes.
            if (QLatin1String(g.secao) == QLatin1String("Produto"))
                for (int m = 0; m < item.Prod.obsFiscoDet.Count(); ++m) {
                    const QString obs = QStringLiteral("OBSFISCODET") + num3(i + 1) + num3(m + 1);
                    linha(obs, QStringLiteral("xCampoDet"), item.Prod.obsFiscoDet[m]->xCampoDet);
                    linha(obs, QStringLiteral("xTextoDet"), item.Prod.obsFiscoDet[m]->xTextoDet);
                }
        }
    }
    documento(camposTotais());
    for (int i = 0; i < c.Pagto.Count(); ++i) {
        const QString secao = QStringLiteral("pag") + num3(i + 1);
        const TMPCollectionItem& p = *c.Pagto[i];
        linha(secao, QStringLiteral("cMP"), talvex::sat::CodigoMPToStr(p.cMP));
        linha(secao, QStringLiteral("vMP"), moeda(p.vMP));
        linha(secao, QStringLiteral("cAdmC"), QString::number(p.cAdmC));
        // Uses the same limit and margin as lerTotaisEPagamentos; the two must change together, or
        // cAut would be written and not read.
        if (c.infCFe.versaoDadosEnt.toDouble() >= 0.09 - 1e-9) // older layouts have none
            linha(secao, QStringLiteral("cAut"), p.cAut);
        linha(secao, QStringLiteral("vTroco"), moeda(c.Pagto.vTroco));
    }
    linha(QStringLiteral("DadosAdicionais"), QStringLiteral("infCpl"), c.InfAdic.infCpl);
    // One count runs through both lists, because the reader looks for a single unbroken sequence.
    // With two observations in InfAdic and one in the document, the last is ObsFisco003. Which
    // list each came from is not written: in reading, the version decides for all of them.
    int n = 0;
    for (const TobsFiscoCollection* lista : {&c.InfAdic.obsFisco, &c.obsFisco})
        for (int i = 0; i < lista->Count(); ++i) {
            const QString secao = QStringLiteral("ObsFisco") + num3(++n);
            linha(secao, QStringLiteral("xCampo"), (*lista)[i]->xCampo);
            linha(secao, QStringLiteral("xTexto"), (*lista)[i]->xTexto);
        }
    // The join puts the line end only between lines, so the last one gets its own here.
    return out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Takes the form as a file or as the text itself. The document is not cleared first: values
// without a key keep what they had, and items, payments and observations are added to those
// present, so a caller who wants only the form's content starts from an empty document.
bool TCFe::LoadFromIni(const QString& IniArquivoOuString) {
    const QStringList linhas = talvex::dfe::carregarLinhasIni(IniArquivoOuString);
    TMemIniFile ini;
    ini.SetStrings(linhas);
    try {
        // The order matters: the first call sets the data version that the third one depends on.
        lerDocumento(ini, *this);
        lerItens(ini, *this);
        lerTotaisEPagamentos(ini, *this);
    } catch (const std::exception&) {
        // A failure halfway would leave a document with part of the form, so everything is
        // dropped, including what it held before the call.
        Clear();
        return false;
    }
    return true;
}

} // namespace talvex::sat
