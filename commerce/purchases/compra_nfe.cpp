/*
 * Turns a stored purchase into an entry NF-e. PendenciasNFeCompra lists what is missing,
 * NumerarNFeCompra gives the purchase its note number, and PreencherNFeCompra then fills the
 * document group by group from the stored rows. Numbering has to come before filling, which reads
 * the number from the purchase. CompraNFeDaTela joins this to the screen: it reads the document
 * through the purchase's connection, while stock goes through the window's own. Filling may commit
 * once, to keep a newly made numeric code, so it must not run over unsaved changes.
 */
#include "commerce/purchases/compra_nfe.h"

#include "commerce/dados_comuns.h"
#include "commerce/purchases/compra_calculos.h"
#include "commerce/purchases/compra_dados.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"

#include <QRegularExpression>
#include <cmath>

using namespace RUVeNFeConversao;

namespace talvex::commerce {

using comum::abrir;

namespace {

// Keeps ASCII digits alone, so "12.345-678" gives "12345678". Digits of other scripts are dropped,
// which QChar::isDigit would let through.
QString digitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

// A column the query lacks, a null and a blank all give empty text, so callers need one test for
// the three.
QString texto(const TDataSet& d, const char* coluna) {
    const TField* f = d.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}
// Here and in inteiro, zero stands for a missing column or a null as well as for a stored zero.
double valor(const TDataSet& d, const char* coluna) {
    const TField* f = d.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
int inteiro(const TDataSet& d, const char* coluna) {
    const TField* f = d.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The postal code as the document takes it: a code without digits cannot be written.
int cep(const TDataSet& d, const QString& quem) {
    // Kept as a number, so leading zeros go: "01310-100" becomes 1310100. Empty text fails the
    // conversion and raises, and quem tells the user whose record to correct.
    const QString s = digitos(texto(d, "CEP"));
    bool ok = false;
    const int n = s.toInt(&ok);
    if (!ok)
        throw ERUVeException(QStringLiteral("CEP %1 (CEP) inválido: \"%2\".").arg(quem, texto(d, "CEP")));
    return n;
}

// The situation codes the purchase's items carry, and the ICMS group each sets.
struct SituacaoICMS {
    const char* sitTrib;
    // True when the code belongs to the CSOSN list, false when it is a CST.
    bool csosn;
};
constexpr SituacaoICMS kSituacoes[] = {
    {"000", false}, {"010", false}, {"020", false}, {"040", false}, {"041", false},
    {"060", false}, {"101", true},  {"102", true},  {"103", true},  {"201", true},
    {"202", true},  {"400", true},  {"500", true},  {"900", true},
};

// Sets CSOSN or CST, one of the two, from the item's three-digit code. A code outside the table
// leaves the group as it was.
void situacao(TICMS& icms, const QString& sitTrib) {
    for (const SituacaoICMS& s : kSituacoes) {
        if (sitTrib != QLatin1String(s.sitTrib))
            continue;
        bool ok = false;
        // A CSOSN uses all three digits. A CST drops the first, which is the origin of the goods:
        // "060" is looked up as "60".
        if (s.csosn)
            icms.CSOSN = RUVeDFeConversao::StrToCSOSNIcms(ok, sitTrib);
        else
            icms.CST = RUVeDFeConversao::StrToCSTICMS(ok, sitTrib.mid(1));
        return;
    }
}

// The numeric code of the access key: the stored key's, the stored code, or a new one from the
// cryptographic source, committed with the purchase at once so a second attempt makes the same key.
int codigoNumerico(TDBConnection& con, const TDataSet& compra, int codCompra, int numero) {
    QString chave = texto(compra, "CHAVE");
    if (!chave.isEmpty()) {
        // The key may be stored with the "NFe" prefix of the document's identifier; what follows
        // must be exactly 44 digits.
        if (chave.startsWith(QLatin1String("NFe"), Qt::CaseInsensitive))
            chave = chave.mid(3);
        static const QRegularExpression quarentaEQuatro(QStringLiteral("^[0-9]{44}$"));
        // A malformed key stops the issue. Going on with a new code would give this note a
        // different key from the one stored.
        if (!quarentaEQuatro.match(chave).hasMatch())
            throw ERUVeException(QStringLiteral("Chave da NF-e da entrada (CHAVE) inválida: \"%1\".")
                                     .arg(texto(compra, "CHAVE")));
        // In the 44-digit key, 35 digits come before the numeric code: state 2, year and month 4,
        // CNPJ 14, model 2, series 3, number 9 and emission type 1. The code is the next 8 and the
        // check digit closes the key.
        return chave.mid(35, 8).toInt();
    }
    if (!texto(compra, "CNF").isEmpty())
        return inteiro(compra, "CNF");
    const int codigo = RUVeDFeUtil::GerarCodigoDFe(numero, 8);
    // The commit covers whatever else is pending on this connection, so callers must arrive
    // without unsaved work.
    con.ExecSQL(QStringLiteral(R"(update "COMPRAS" set "CNF" = :n where "CODCOMPRA" = :c)"),
                {{QStringLiteral("n"), codigo}, {QStringLiteral("c"), codCompra}});
    con.Commit();
    return codigo;
}

} // namespace

// Returns messages for the user; an empty list means nothing was found missing. Item gaps are all
// listed, whereas the supplier and date checks stop at the first one.
QStringList PendenciasNFeCompra(TDBConnection& con, int codCompra, const QDate& hoje) {
    QStringList r;
    const QVariantMap c{{QStringLiteral("c"), codCompra}};
    TDBQuery q(&con);
    // Left joined, so an item whose product is gone still appears and is reported for its missing
    // NCM. The description falls back to the product's when the item's is blank.
    abrir(q,
          QStringLiteral(
              R"(select i."N_ITEM", coalesce(nullif(trim(i."DESC_ITEM"), ''), p."DESCRICAO") as d, )"
              R"(i."NUMCFOP", i."SIT_TRIB", p."NCM", i."UNIDADE" from "ITEMCOMPRA" i left join "CADPROD" p )"
              R"(on p."CODPROD" = i."CODPROD" where i."CODCOMPRA" = :c order by i."ID_ITEMCOMPRA")"),
          c);
    // Each number is a column position in the query above; changing the select list means changing
    // these. Column 0 is the item number shown in the message.
    const struct {
        int coluna;
        const char* mensagem;
    } itens[] = {{1, "Cadastre a Descrição do item n° %1!"},
                 {2, "Cadastre o CFOP do item n° %1!"},
                 {3, "Cadastre o CSOSN do item n° %1!"},
                 {4, "Cadastre o NCM do item n° %1!"},
                 {5, "Cadastre a Unidade do item n° %1!"}};
    // One item can give several messages: without CFOP and without unit it gives two.
    for (; !q.Eof(); q.Next())
        for (const auto& i : itens)
            if (q.Fields(i.coluna).AsString().trimmed().isEmpty())
                r << QString::fromUtf8(i.mensagem).arg(q.Fields(0).AsInteger());
    abrir(q,
          QStringLiteral(
              R"(select f."CPF", f."RAZAOSOC", f."RUA", f."NUMERO", f."BAIRRO", f."CEP", f."CODCIDADE", )"
              R"(c."DATA"::date as data, c."DATANF"::date as datanf from "COMPRAS" c )"
              R"(left join "CADFORN" f on f."CODFORN" = c."CODFORN" where c."CODCOMPRA" = :c)"),
          c);
    if (q.IsEmpty())
        return r << QStringLiteral("Entrada não encontrada!");
    // In the order of the first seven columns selected, from CPF to CODCIDADE. The last, at index
    // 6, must also be above zero to count as a city.
    const char* fornecedor[] = {
        "Cadastre o CPF/CNPJ do cliente!",   "Cadastre o Nome do cliente!",
        "Cadastre o Logradouro do cliente!", "Cadastre o Número do Logradouro do cliente!",
        "Cadastre o Bairro do cliente!",     "Cadastre o CEP do cliente!",
        "Cadastre a Cidade do cliente!"};
    for (int k = 0; k < 7; ++k)
        if (q.Fields(k).AsString().trimmed().isEmpty() || (k == 6 && q.Fields(k).AsInteger() <= 0))
            return r << QString::fromUtf8(fornecedor[k]);
    // Today's date passes and so does a null one; a day before hoje does not. The issue date below
    // follows the same rule.
    if (!q.Fields(7).IsNull() && q.Fields(7).AsDate() < hoje)
        return r << QStringLiteral("Data de Entrada informada deve ser igual ou posterior a data atual!");
    if (!q.Fields(8).IsNull() && q.Fields(8).AsDate() < hoje)
        return r << QStringLiteral("Data de Emissão NFe informada deve ser igual ou posterior a data atual!");
    return r;
}

// Gives the purchase its note number and returns it, or returns 0 if the user declines. confirmar
// can be called more than once, each time with the number then on offer.
int NumerarNFeCompra(TDBConnection& con, int codCompra, int codEmpresa,
                     const std::function<bool(int)>& confirmar) {
    const QVariantMap c{{QStringLiteral("c"), codCompra}};
    // Checked first because the rollback below would discard such changes.
    if (con.MayHaveWritten())
        throw ERUVeException(
            QStringLiteral("Há alterações não gravadas nesta conexão. Salve ou cancele a entrada "
                           "em edição antes de numerar a nota."));
    if (con.InTransaction())
        con.Rollback();
    // The company as the sales name it in the counter: its CPF/CNPJ field as typed.
    const QString empresa =
        con.ExecSQLScalar(QStringLiteral(R"(select trim("CPF") from "CADEMP" order by ("CODEMP" = :e) desc, )"
                                         R"("CODEMP" limit 1)"),
                          {{QStringLiteral("e"), codEmpresa}})
            .toString();
    // The number the purchase already has, or 0 when NF is blank, not a number or not positive. It
    // is read once before asking and again under the lock.
    const auto proprio = [&] {
        const QString nf =
            con.ExecSQLScalar(QStringLiteral(R"(select trim("NF") from "COMPRAS" where "CODCOMPRA" = :c)"), c)
                .toString();
        bool ok = false;
        const int n = nf.toInt(&ok);
        return ok && n > 0 ? n : 0;
    };
    // An already numbered purchase keeps its number; the user merely confirms using it.
    if (const int n = proprio(); n > 0) {
        con.Rollback();
        return confirmar(n) ? n : 0;
    }
    // Model 55 and series 1 must agree with the modelo and serie written in
    // compraNFeIdentificacao.
    const auto sortear = [&] {
        return con
            .ExecSQLScalar(QStringLiteral("select talvex_proximo_numero_df(:e, 55, 1)"),
                           {{QStringLiteral("e"), empresa}})
            .toInt();
    };
    // The number the counter would give now, asked about with no lock held.
    int oferecido = sortear();
    // Gives the number back and frees the counter while the user thinks.
    con.Rollback();
    // Runs until the number confirmed is the one drawn under the lock. If 120 was offered and
    // another workstation takes it meanwhile, 121 is drawn, rolled back and offered in its turn.
    for (;;) {
        if (!confirmar(oferecido))
            return 0;
        try {
            // The purchase row and then the counter's stay locked to the commit: a second workstation waits
            // and takes the next number.
            con.ExecSQL(QStringLiteral(R"(select 1 from "COMPRAS" where "CODCOMPRA" = :c for update)"), c);
            // With the row locked, look again: another workstation may have numbered this same
            // purchase while the question was open. That number is returned and no second one is
            // used.
            if (const int n = proprio(); n > 0) {
                con.Rollback();
                return n;
            }
            const int numero = sortear();
            if (numero != oferecido) {
                // Another workstation took the one offered: ask again about this one.
                con.Rollback();
                oferecido = numero;
                continue;
            }
            con.ExecSQL(QStringLiteral(R"(update "COMPRAS" set "NF" = :n where "CODCOMPRA" = :c)"),
                        {{QStringLiteral("n"), QString::number(numero)}, {QStringLiteral("c"), codCompra}});
            // Instalments that already carry a note number keep it.
            con.ExecSQL(QStringLiteral(R"(update "VCTOCOMPRA" set "NF" = :n where "CODCOMPRA" = :c )"
                                       R"(and coalesce(trim("NF"), '') = '')"),
                        {{QStringLiteral("n"), QString::number(numero)}, {QStringLiteral("c"), codCompra}});
            // Number and purchase are stored together, and the locks end here. A failure before
            // this point leaves the counter as it was.
            con.Commit();
            return numero;
        } catch (...) {
            con.Rollback();
            throw;
        }
    }
}

namespace {

// The identification group: number, dates, payment, destination and purpose, the notes referred to.
void compraNFeIdentificacao(TDBConnection& con, const TDataSet& compra, const TDataSet& empresa,
                            const TDataSet& cfop, int codCompra, const EmissaoNFeCompra& emissao, TNFe& nfe) {
    TIde& ide = nfe.Ide;
    const int numero = inteiro(compra, "NF");
    nfe.infNFe.ID = QString::number(numero);
    ide.natOp = texto(cfop, "DESCRICAO");
    ide.nNF = numero;
    // May commit on this connection, as described at codigoNumerico.
    ide.cNF = codigoNumerico(con, compra, codCompra, numero);
    ide.modelo = 55;
    ide.serie = 1;
    ide.dEmi = compra.FieldByName(QStringLiteral("DATANF")).AsDateTime();
    ide.dSaiEnt = compra.FieldByName(QStringLiteral("DATA")).AsDateTime();
    ide.tpEmis = TRUVeTipoEmissao(emissao.tpEmis);
    ide.tpAmb = TRUVeTipoAmbiente(emissao.tpAmb);
    ide.tpNF = TTipoNFe::tnEntrada;
    // Null gives "others", 1 at sight, above 1 on term. Zero or a negative code leaves the value
    // the document already had.
    const TField& forma = compra.FieldByName(QStringLiteral("CODFORMAPAGTO"));
    if (forma.IsNull())
        ide.indPag = TDFeIndicadorPagamento::ipOutras;
    else if (forma.AsInteger() == 1)
        ide.indPag = TDFeIndicadorPagamento::ipVista;
    else if (forma.AsInteger() > 1)
        ide.indPag = TDFeIndicadorPagamento::ipPrazo;
    ide.verProc = QStringLiteral("1.0.0.0");
    ide.cUF = inteiro(empresa, "CodUF");
    ide.cMunFG = inteiro(empresa, "CODCIDADE");
    // The purchase's instants are the machine's; written at the offset of the issuer's state.
    const QString uf = RUVeDFeConversao::CodigoParaUF(ide.cUF);
    ide.dEmi = RUVeDFeUtil::InstanteDoEmitente(ide.dEmi, uf, RUVeDFeUtil::TimeZoneConfGlobal());
    ide.dSaiEnt = RUVeDFeUtil::InstanteDoEmitente(ide.dSaiEnt, uf, RUVeDFeUtil::TimeZoneConfGlobal());
    // Any other text, blank included, leaves the field untouched.
    const QString indFinal = texto(compra, "IND_FINAL");
    if (indFinal == QStringLiteral("Não"))
        ide.indFinal = TDFeConsumidorFinal::cfNao;
    else if (indFinal == QLatin1String("Consumidor Final"))
        ide.indFinal = TDFeConsumidorFinal::cfConsumidorFinal;
    const QString numCfop = texto(compra, "NUMCFOP");
    // The first digit of the CFOP tells the destination: 1 and 5 inside the state, 2 and 6 to
    // another state. So "1.102" is internal, and anything else, an empty CFOP included, is treated
    // as foreign.
    switch (numCfop.isEmpty() ? u'\0' : numCfop.at(0).unicode()) {
    case u'1':
    case u'5':
        ide.idDest = TDFeDestinoOperacao::doInterna;
        break;
    case u'2':
    case u'6':
        ide.idDest = TDFeDestinoOperacao::doInterestadual;
        break;
    default:
        ide.idDest = TDFeDestinoOperacao::doExterior;
    }
    // As with IND_FINAL, text that is not one of the four leaves the purpose as it was.
    const QString finalidade = texto(compra, "FINALIDADE_NFE");
    if (finalidade == QLatin1String("Normal"))
        ide.finNFe = TDFeFinalidadeNFe::fnNormal;
    else if (finalidade == QLatin1String("Complementar"))
        ide.finNFe = TDFeFinalidadeNFe::fnComplementar;
    else if (finalidade == QLatin1String("Ajuste"))
        ide.finNFe = TDFeFinalidadeNFe::fnAjuste;
    else if (finalidade == QStringLiteral("Devolução"))
        ide.finNFe = TDFeFinalidadeNFe::fnDevolucao;
    // Keys stored for the purchase are referred to for these two purposes alone and ignored for
    // the others.
    if (ide.finNFe == TDFeFinalidadeNFe::fnComplementar || ide.finNFe == TDFeFinalidadeNFe::fnDevolucao) {
        TDBQuery q(&con);
        abrir(
            q,
            QStringLiteral(R"(select "REF_CHAVE" from "REF_CHAVE_NFE" where "CODCOMPRA" = :c order by "ID")"),
            {{QStringLiteral("c"), codCompra}});
        for (; !q.Eof(); q.Next())
            ide.NFref.New()->refNFe = q.Fields(0).AsString().trimmed();
    }
}

// The issuer: the company, with the tax regime chosen for the issue.
void compraNFeEmitente(const TDataSet& empresa, const EmissaoNFeCompra& emissao, TEmit& emitente) {
    emitente.CNPJCPF = digitos(texto(empresa, "CPF"));
    emitente.IE = digitos(texto(empresa, "RG"));
    emitente.xNome = texto(empresa, "RAZAOSOC");
    emitente.xFant = texto(empresa, "NOMEFANT");
    emitente.EnderEmit.fone = digitos(texto(empresa, "TEL"));
    emitente.EnderEmit.CEP = cep(empresa, QStringLiteral("da empresa"));
    emitente.EnderEmit.xLgr =
        texto(empresa, "TIPO_LOGRADOURO") + QLatin1Char(' ') + texto(empresa, "LOGRADOURO");
    emitente.EnderEmit.nro = texto(empresa, "NUMERO");
    emitente.EnderEmit.xCpl = texto(empresa, "COMPLEMENTO");
    emitente.EnderEmit.xBairro = texto(empresa, "BAIRRO");
    emitente.EnderEmit.cMun = inteiro(empresa, "CODCIDADE");
    emitente.EnderEmit.xMun = texto(empresa, "CIDADE");
    emitente.EnderEmit.UF = texto(empresa, "UF");
    emitente.EnderEmit.cPais = 1058;
    emitente.EnderEmit.xPais = QStringLiteral("BRASIL");
    emitente.CNAE = texto(empresa, "CNAE");
    bool ok = false;
    // An unknown regime raises instead of falling back to a default, because the regime also
    // decides the closing text in compraNFeInfCpl.
    emitente.CRT = StrToCRT(ok, emissao.crt.trimmed());
    if (!ok)
        throw ERUVeException(
            QStringLiteral("Regime tributário da empresa (CRT) inválido: \"%1\".").arg(emissao.crt));
}

// The recipient: the supplier, in its city.
void compraNFeDestinatario(const TDataSet& forn, const TDataSet& cidade, TDest& dest) {
    const QString doc = digitos(texto(forn, "CPF"));
    dest.CNPJCPF = doc;
    dest.EnderDest.CEP = cep(forn, QStringLiteral("do fornecedor"));
    dest.EnderDest.xLgr = texto(forn, "RUA");
    dest.EnderDest.nro = texto(forn, "NUMERO");
    dest.EnderDest.xCpl = texto(forn, "COMPLEMENTO");
    dest.EnderDest.xBairro = texto(forn, "BAIRRO");
    dest.EnderDest.cMun = inteiro(cidade, "CODCIDADE");
    dest.EnderDest.xMun = texto(cidade, "DESCRICAO");
    dest.EnderDest.UF = texto(cidade, "UF");
    dest.EnderDest.fone = digitos(texto(forn, "TEL"));
    // The column is looked for first, so a supplier table without it counts as not flagged.
    const bool naoContribuinte = forn.FindField(QStringLiteral("NAO_CONTRIBUINTE_ICMS")) &&
                                 forn.FieldByName(QStringLiteral("NAO_CONTRIBUINTE_ICMS")).AsBoolean();
    const QString rg = texto(forn, "RG");
    // Fourteen digits mean a company (CNPJ). With a state registration it is a contributor,
    // whatever the flag says; without one, the flag chooses between non-contributor and exempt.
    // For other documents the flag alone decides. The registration is cleared wherever the
    // recipient is not a contributor.
    if (doc.size() == 14 && !rg.isEmpty()) {
        dest.indIEDest = TindIEDest::inContribuinte;
        dest.IE = digitos(rg);
    } else if (doc.size() == 14) {
        dest.indIEDest = naoContribuinte ? TindIEDest::inNaoContribuinte : TindIEDest::inIsento;
        dest.IE.clear();
    } else if (naoContribuinte) {
        dest.indIEDest = TindIEDest::inNaoContribuinte;
        dest.IE.clear();
    } else {
        dest.indIEDest = TindIEDest::inContribuinte;
        dest.IE = digitos(rg);
    }
    dest.xNome = texto(forn, "RAZAOSOC");
    dest.EnderDest.cPais = 1058;
    dest.EnderDest.xPais = QStringLiteral("BRASIL");
}

// Billing, from the instalments.
void compraNFeCobranca(TDBConnection& con, const TDataSet& compra, int codCompra, TNFe& nfe) {
    // With no instalments the billing group stays empty.
    TDBQuery q(&con);
    abrir(q,
          QStringLiteral(R"(select "PARCELA", "VCTO", "VALOR" from "VCTOCOMPRA" where "CODCOMPRA" = :c )"
                         R"(order by "PARCELA")"),
          {{QStringLiteral("c"), codCompra}});
    if (q.IsEmpty())
        return;
    Currency liquido;
    for (; !q.Eof(); q.Next()) {
        TDupCollectionItem* dup = nfe.Cobr.Dup.New();
        // Padded to three digits: instalment 2 becomes "002".
        dup->nDup = QStringLiteral("%1").arg(q.Fields(0).AsInteger(), 3, 10, QLatin1Char('0'));
        dup->dVenc = q.Fields(1).AsDate();
        // Converted before being added, so the net amount is the exact sum of the instalments as
        // written in the document.
        dup->vDup = Currency(q.Fields(2).AsFloat());
        liquido += dup->vDup;
    }
    nfe.Cobr.Fat.nFat = QString::number(inteiro(compra, "NF"));
    nfe.Cobr.Fat.vOrig = Currency(valor(compra, "TOTAL"));
    // Taken as the difference so that original less discount always equals net. A total of 100.00
    // with instalments adding up to 95.00 gives 5.00.
    nfe.Cobr.Fat.vDesc = nfe.Cobr.Fat.vOrig - liquido;
    nfe.Cobr.Fat.vLiq = liquido;
}

// Items. The freight and discount shares are whole cents and the last item takes what is left, so the items
// add up to the totals as the authority checks. Gives the items' CFOPs in their order.
QStringList compraNFeItens(TDBConnection& con, int codCompra, double subtotal, double frete, double desconto,
                           TNFe& nfe) {
    // The shares below divide by the subtotal. With neither freight nor discount there is no
    // division, and a zero subtotal is accepted.
    if ((frete > 0 || desconto > 0) && subtotal <= 0)
        throw ERUVeException(
            QStringLiteral("Subtotal da entrada (SUBTOTAL) é zero: não há como ratear o frete "
                           "e o desconto entre os itens."));
    TDBQuery q(&con);
    abrir(
        q,
        QStringLiteral(R"(select i.*, p."NCM" as ncm_produto, p."CEST" as cest_produto from "ITEMCOMPRA" i )"
                       R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODCOMPRA" = :c )"
                       R"(order by i."ID_ITEMCOMPRA")"),
        {{QStringLiteral("c"), codCompra}});
    // Has to count every row, since the last item is recognised by n reaching this number.
    const int nItens = q.RecordCount();
    Currency somaFrete, somaDesc;
    QStringList cfops;
    for (int n = 1; !q.Eof(); q.Next(), ++n) {
        ValoresItemCompra v;
        v.Qtde = valor(q, "ITEMCOM_QTDE");
        v.Preco = valor(q, "ITEMCOM_PRECO");
        v.PercentIPI = valor(q, "PERCENTIPI");
        v.PercentICMS = valor(q, "PERCENTICMS");
        v.PercentRedICMS = valor(q, "PERCENTREDICMS");
        v.PercentST = valor(q, "PERCENT_ICMS_ST_CONVERSAO");
        // The same calculation the purchase screen uses for its totals, which keeps the items in
        // line with the header sent by compraNFeTotais.
        const CalculoItemCompra calc = CalcularItemCompra(v);
        TDetCollectionItem& det = *nfe.Det.New();
        det.infAdProd = texto(q, "COMPLEMENTO");
        TProd& prod = det.Prod;
        // Numbered 1, 2, 3 in sequence, whatever gaps the stored N_ITEM has.
        prod.nItem = n;
        // Kept with its dot for the search in CADCFOP later on, while the document takes digits
        // only: "1.102" becomes "1102".
        cfops << texto(q, "NUMCFOP");
        prod.CFOP = digitos(cfops.last());
        prod.cProd = QString::number(inteiro(q, "CODPROD"));
        prod.cEAN = QStringLiteral("SEM GTIN");
        prod.cEANTrib = QStringLiteral("SEM GTIN");
        prod.xProd = texto(q, "DESC_ITEM");
        prod.qCom = Currency(v.Qtde);
        prod.uCom = texto(q, "UNIDADE");
        prod.vProd = Currency(calc.SomaTotal);
        prod.vUnCom = v.Preco;
        prod.qTrib = Currency(v.Qtde);
        prod.uTrib = prod.uCom;
        prod.vUnTrib = v.Preco;
        // Taken from the product, the same place PendenciasNFeCompra checks, and not from the
        // item's own NCM column.
        prod.NCM = texto(q, "ncm_produto");
        if (const QString cest = texto(q, "cest_produto"); !cest.isEmpty())
            prod.CEST = cest;
        // Gives this item's share and adds it to the running sum. Freight of 10.00 over three
        // items of 100 in a subtotal of 300 gives 3.33 and 3.33, and the last takes 10.00 - 6.66 =
        // 3.34. Plain rounding would lose a cent.
        const auto parte = [&](double total, Currency& soma) {
            const Currency p = n == nItens ? Currency(total) - soma
                                           : Currency(RoundTo(total * calc.SomaTotal / subtotal, -2));
            soma += p;
            return p;
        };
        // Freight and discount keep separate running sums; sharing one would spoil both last
        // shares. A zero amount leaves the field unset.
        if (frete > 0)
            prod.vFrete = parte(frete, somaFrete);
        if (desconto > 0)
            prod.vDesc = parte(desconto, somaDesc);
        TICMS& icms = det.Imposto.ICMS;
        situacao(icms, texto(q, "SIT_TRIB"));
        icms.modBC = TDFeDeterminacaoBaseIcms::dbiPrecoTabelado;
        icms.pICMS = Currency(v.PercentICMS);
        icms.vICMS = Currency(calc.ValorICMS);
        icms.vBC = Currency(calc.BaseICMS);
        det.Imposto.IPI.CST = TDFeCstIpi::ipi53;
        det.Imposto.PIS.CST = TCSTPis::pis99;
        det.Imposto.COFINS.CST = TCSTCofins::cof99;
    }
    return cfops;
}

// Transport, when the purchase names a carrier.
void compraNFeTransporte(TDBConnection& con, const TDataSet& compra, TTransp& t) {
    // Volumes and vehicle are written in this group too, so without a carrier they are not sent.
    if (inteiro(compra, "CODTRANSP") <= 0)
        return;
    // Any text other than these two leaves modFrete as it was.
    const QString conta = texto(compra, "FRETECONTA");
    if (conta == QLatin1String("1- EMITENTE"))
        t.modFrete = TDFeModalidadeFrete::mfContaEmitente;
    else if (conta == QStringLiteral("2- DESTINATÁRIO"))
        t.modFrete = TDFeModalidadeFrete::mfContaDestinatario;
    TDBQuery transp(&con);
    abrir(transp, QStringLiteral(R"(select * from "CADFORN" where "CODFORN" = :f)"),
          {{QStringLiteral("f"), inteiro(compra, "CODTRANSP")}});
    t.Transporta.CNPJCPF = digitos(texto(transp, "CPF"));
    t.Transporta.xNome = texto(transp, "RAZAOSOC");
    t.Transporta.IE = digitos(texto(transp, "RG"));
    t.Transporta.xEnder = texto(transp, "RUA");
    t.Transporta.xMun = texto(transp, "CIDADE");
    t.Transporta.UF = texto(transp, "UF");
    t.veicTransp.placa = texto(compra, "PLACA");
    // The vehicle's state comes from the purchase; the carrier's own, above, comes from its
    // record.
    t.veicTransp.UF = texto(compra, "UF");
    TVolCollectionItem* vol = t.Vol.New();
    // Volumes are whole numbers. In the default rounding mode a half goes to the even neighbour:
    // 2.5 gives 2 and 3.5 gives 4.
    vol->qVol = qint64(std::nearbyint(valor(compra, "QTDE")));
    vol->esp = texto(compra, "ESPECIE");
    vol->marca = texto(compra, "MARCA");
    vol->nVol = texto(compra, "NUMERACAO");
    vol->pesoL = Currency(valor(compra, "PESOL"));
    vol->pesoB = Currency(valor(compra, "PESOB"));
}

// Totals, from the purchase.
void compraNFeTotais(const TDataSet& compra, TICMSTot& tot) {
    // Copied as stored, not summed from the items just written, so the header must have been
    // recalculated after the last change to an item.
    tot.vBC = Currency(valor(compra, "BASEICMS"));
    tot.vICMS = Currency(valor(compra, "VALORICMS"));
    tot.vBCST = Currency(valor(compra, "BASEICMS_SUBST"));
    tot.vST = Currency(valor(compra, "VALORICMS_SUBST"));
    tot.vFrete = Currency(valor(compra, "VALORFRETE"));
    tot.vSeg = Currency(valor(compra, "VALORSEGURO"));
    tot.vOutro = Currency(valor(compra, "DESPESASACES"));
    tot.vIPI = Currency(valor(compra, "IPI"));
    tot.vNF = Currency(valor(compra, "TOTAL"));
    tot.vProd = Currency(valor(compra, "SUBTOTAL"));
    tot.vDesc = Currency(valor(compra, "DESCVALOR"));
}

// Additional information: the data typed, the CFOPs when the items have more than one (the first two), the
// order, the CFOP notes, and the Simples Nacional declaration for such an issuer.
QString compraNFeInfCpl(const TDataSet& compra, TDBQuery& cfop, const QStringList& cfops, TDFeCRT crt) {
    const QString pedido = texto(compra, "N_PEDIDO");
    const QString textoPedido = pedido.isEmpty() ? QString() : QStringLiteral("PEDIDO: ") + pedido;
    QString textoCfop, notas;
    if (!cfops.isEmpty()) {
        const QString primeiro = cfops.first();
        // Without a row of that CFOP the purchase's own stays current.
        cfop.Locate(QStringLiteral("NUMCFOP"), primeiro);
        // Read now, because the search for the second CFOP moves the cursor away.
        notas = texto(cfop, "OBS_CORPO_NF");
        textoCfop = QStringLiteral("CFOP: ") + primeiro;
        bool outro = false;
        // Stops at the first CFOP that differs: items with 1.102, 1.102, 1.403 and 1.556 give
        // "CFOP: 1.102 / 1.403".
        for (const QString& f : cfops) {
            if (f == primeiro)
                continue;
            textoCfop += QStringLiteral(" / ") + f;
            if (cfop.Locate(QStringLiteral("NUMCFOP"), f) && !texto(cfop, "OBS_CORPO_NF").isEmpty())
                notas += QStringLiteral(".;") + texto(cfop, "OBS_CORPO_NF");
            outro = true;
            break;
        }
        // With a single CFOP the list is dropped, but its notes are kept.
        if (!outro)
            textoCfop.clear();
    }
    const QString sep = QStringLiteral(".  ");
    // The separators are written even around empty parts, so a purchase without order or typed
    // data still shows them.
    QString infCpl = texto(compra, "DADOSADIC") + sep + textoCfop + sep + sep + textoPedido + sep + notas +
                     sep + QStringLiteral("CAPITULO 7 DA NCM");
    if (crt == TDFeCRT::crtSimplesNacional)
        infCpl += QStringLiteral("I- \"DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL\". II- "
                                 "\"NÃO GERA DIREITO A CRÉDITO FISCAL DE ISS E IPI\".");
    return infCpl;
}

} // namespace

// Fills nfe from the stored purchase, so edits not yet saved on another connection do not appear.
// It raises on missing or invalid data, possibly with the document half filled, and leaves ending
// the transaction to the caller.
void PreencherNFeCompra(TDBConnection& con, int codCompra, int codEmpresa, const EmissaoNFeCompra& emissao,
                        TNFe& nfe) {
    const QVariantMap c{{QStringLiteral("c"), codCompra}};
    TDBQuery compra(&con), empresa(&con), forn(&con), cidade(&con), cfop(&con);
    abrir(compra, QStringLiteral(R"(select * from "COMPRAS" where "CODCOMPRA" = :c)"), c);
    if (compra.IsEmpty())
        throw ERUVeException(QStringLiteral("Entrada %1 não encontrada.").arg(codCompra));
    // The requested company sorts first; if that code does not exist, the one with the lowest code
    // is used.
    abrir(empresa,
          QStringLiteral(
              R"(select e.*, (select ci."CODUF" from "CADCIDADE" ci where ci."CODCIDADE" = e."CODCIDADE") )"
              R"(as "CodUF" from "CADEMP" e order by (e."CODEMP" = :e) desc, e."CODEMP" limit 1)"),
          {{QStringLiteral("e"), codEmpresa}});
    abrir(forn, QStringLiteral(R"(select * from "CADFORN" where "CODFORN" = :f)"),
          {{QStringLiteral("f"), inteiro(compra, "CODFORN")}});
    // The city is the one recorded on the purchase, not read from the supplier's row.
    abrir(cidade, QStringLiteral(R"(select * from "CADCIDADE" where "CODCIDADE" = :c)"),
          {{QStringLiteral("c"), inteiro(compra, "CODCIDADE")}});
    abrir(cfop, QStringLiteral(R"(select * from "CADCFOP" order by "CODCFOP")"));
    // Places the cursor on the purchase's CFOP, whose description becomes natOp just below.
    cfop.Locate(QStringLiteral("CODCFOP"), inteiro(compra, "CODCFOP"));

    compraNFeIdentificacao(con, compra, empresa, cfop, codCompra, emissao, nfe);
    // No payment: the purchase's instalments go to the billing group.
    TpagCollectionItem* pag = nfe.pag.New();
    pag->tPag = TDFeFormaPagamento::fpSemPagamento;
    pag->vPag = 0;
    compraNFeEmitente(empresa, emissao, nfe.Emit);
    compraNFeDestinatario(forn, cidade, nfe.Dest);
    compraNFeCobranca(con, compra, codCompra, nfe);
    // Returns the CFOPs needed for the additional information at the end.
    const QStringList cfops = compraNFeItens(con, codCompra, valor(compra, "SUBTOTAL"),
                                             valor(compra, "VALORFRETE"), valor(compra, "DESCVALOR"), nfe);
    compraNFeTransporte(con, compra, nfe.Transp);
    compraNFeTotais(compra, nfe.Total.ICMSTot);
    // Stays last: it needs the items' CFOPs and the regime set by compraNFeEmitente, and it moves
    // the cfop cursor, which compraNFeIdentificacao has to read first.
    nfe.InfAdic.infCpl = compraNFeInfCpl(compra, cfop, cfops, nfe.Emit.CRT);
}

// Takes the purchase loaded at this moment. dados is kept by reference and must outlive this
// object. m_produto is built from *m_consulta, so the class must declare m_consulta before it.
CompraNFeDaTela::CompraNFeDaTela(CompraDados& dados, TDBConnection& janela, const QString& crt)
    : m_dados(dados), m_crt(crt), m_codCompra(dados.CodCompra()),
      m_consulta(std::make_unique<TDBQuery>(&janela)),
      m_produto(std::make_unique<TModeloDAOProduto>(
          talvex::registers::ConsultasProduto::sobre(janela, *m_consulta))) {}

// Defined here, where the types held by the unique_ptr members are complete.
CompraNFeDaTela::~CompraNFeDaTela() = default;

int CompraNFeDaTela::CodCompra() const {
    return m_codCompra;
}

// Switches both this object and the purchase data to another purchase, then ends the transaction
// its reads may have opened.
void CompraNFeDaTela::VinculaCodCompra(int codCompra) {
    m_codCompra = codCompra;
    m_dados.VinculaCodCompra(codCompra, false, QStringLiteral("01/01/0001"));
    m_dados.Conexao().Rollback();
}

// Fills the note from the component's current settings and the regime given at construction. The
// connection is left outside a transaction on success and on failure alike.
void CompraNFeDaTela::PreencherNFeCompra(TRUVeNFe& nfe, NotaFiscal& nota) {
    EmissaoNFeCompra e;
    // Passed as plain numbers and cast back to the component's types in compraNFeIdentificacao.
    e.tpEmis = int(nfe.Configuracoes().Geral().FormaEmissao);
    e.tpAmb = int(nfe.Configuracoes().WebServices().Ambiente);
    e.crt = m_crt;
    TDBConnection& con = m_dados.Conexao();
    try {
        // Qualified because the member of the same name hides the free function.
        talvex::commerce::PreencherNFeCompra(con, m_codCompra, m_dados.Sessao().CodEmpresa, e, nota.NFe());
    } catch (...) {
        if (con.InTransaction())
            con.Rollback();
        throw;
    }
    // Nothing is lost here: the document is already in memory, and a new numeric code has had its
    // own commit.
    if (con.InTransaction())
        con.Rollback();
}

// Asked through the window's connection, the same one that AtualizarEstoque writes on.
bool CompraNFeDaTela::ControlarEstoque(int codProd) {
    return m_produto->ControlarEstoque(codProd);
}

void CompraNFeDaTela::AtualizarEstoque(int codProd, double qtde, bool soma) {
    // The physical stock only, as the window's interface asks.
    m_produto->AtualizarEstoque(codProd, qtde, 0, soma ? TTipoOperacao::opSoma : TTipoOperacao::opSubtrai,
                                TOrigemOperacao::orEntradaOuSaida, false, 0);
}

} // namespace talvex::commerce
