// The entry screen's work outside the record: the quick search, the navigator and the receipt-printer copy.
#include "commerce/quotes/orcamento_cadastro.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/orcamento_dados.h"
#include "components/ruve_pos_printer.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::commerce {

using comum::campo;

// Creates the four lists read-only and closed; Abrir fills them. The queries keep a pointer to the
// connection, so it must outlive this object.
ListasOrcamento::ListasOrcamento(TDBConnection& conexao) : m_conexao(conexao) {
    for (auto* q : {&m_clientes, &m_vendedores, &m_formas, &m_cfops}) {
        *q = std::make_unique<TDBQuery>(&conexao);
        (*q)->ReadOnly = true;
    }
    // The sources take raw pointers to the queries, so they can only be built once the loop has
    // created them.
    m_fonteClientes = std::make_unique<TDataSource>(m_clientes.get());
    m_fonteVendedores = std::make_unique<TDataSource>(m_vendedores.get());
    m_fonteFormas = std::make_unique<TDataSource>(m_formas.get());
    m_fonteCfops = std::make_unique<TDataSource>(m_cfops.get());
}

ListasOrcamento::~ListasOrcamento() = default;

void ListasOrcamento::AbrirClientes() {
    // The sort uses the output column, so a customer without RAZAOSOC is listed under its NOME, in
    // that name's alphabetical place. CODCLI settles equal names and keeps the order stable.
    comum::abrir(*m_clientes,
                 QStringLiteral(R"(select "CODCLI", coalesce("RAZAOSOC", "NOME") as "RAZAOSOC", "NOME", )"
                                R"("CPF" from "CADCLI" order by "RAZAOSOC", "CODCLI")"));
}

void ListasOrcamento::Abrir() {
    AbrirClientes();
    comum::abrir(*m_vendedores,
                 QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" order by "NOME", "CODVEND")"));
    // Reopening goes through the remembered form, so a restriction set earlier survives a refresh
    // of the lists.
    FiltrarFormaPagto(m_formaUnica);
    comum::abrir(*m_cfops,
                 QStringLiteral(R"(select "NUMCFOP", "DESCRICAO" from "CADCFOP" order by "DESCRICAO")"));
}

// A code above 0 reduces the list to that form; 0 or less brings all forms back. The code is
// remembered for the next Abrir.
void ListasOrcamento::FiltrarFormaPagto(int codFormaPagto) {
    m_formaUnica = codFormaPagto;
    QString sql =
        QStringLiteral(R"(select "CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC", "CONSIDERAR_A_VISTA" from )"
                       R"("CADFORMAPAGTO" )");
    QVariantMap p;
    if (codFormaPagto > 0) {
        sql += QStringLiteral(R"(where "CODFORMAPAGTO" = :f )");
        p.insert(QStringLiteral("f"), codFormaPagto);
    }
    comum::abrir(*m_formas, sql + QStringLiteral(R"(order by "CODFORMAPAGTO")"), p);
}

QStringList ListasOrcamento::CnpjsEmitentes() const {
    QStringList r;
    // A query of its own is used, so the lists shown on screen keep their rows and position.
    TDBQuery q(&m_conexao);
    comum::abrir(q, QStringLiteral(R"(select "CPF" from "CADEMP" where "CPF" is not null order by "CPF")"));
    for (q.First(); !q.Eof(); q.Next())
        r << q.Fields(0).AsString();
    q.Close();
    return r;
}

QString ListasOrcamento::DescricaoEstoqueLocalidade(int id) {
    // No location gives an empty text without asking the database.
    if (id <= 0)
        return {};
    return m_conexao
        .ExecSQLScalar(QStringLiteral(R"(select "DESCRICAO_LOCALIDADE" from "ESTOQUE_LOCALIDADE" where )"
                                      R"("ID_ESTOQUE_LOCALIDADE" = :i)"),
                       {{QStringLiteral("i"), id}})
        .toString();
}

// Takes the digits out of whatever was typed, so "12.345" looks for quote 12345. Without digits,
// or during an edit, it returns false with no message and loads nothing.
bool ConsultaRapidaOrcamento(OrcamentoDados& orcamento, const QString& texto) {
    QString digitos;
    for (const QChar ch : texto)
        if (ch.isDigit())
            digitos += ch;
    if (digitos.isEmpty() || orcamento.Editando())
        return false;
    bool ok = false;
    // Nine digits always fit an int, so a longer text is cut instead of overflowing.
    const int numero = digitos.left(9).toInt(&ok);
    orcamento.VinculaCodVenda(ok ? numero : -1);
    // The outcome is taken from the dataset before the rollback and kept for the message after it.
    const bool achou = ok && !orcamento.ZTVendas().IsEmpty();
    if (achou)
        orcamento.VinculaCodVenda(orcamento.CodVenda());
    // The search only reads, so the rollback just ends its transaction; no edit can be lost, as
    // the method has already returned when one is open. It comes before the message, so no
    // transaction stays open while the dialog waits.
    orcamento.Conexao().Rollback();
    if (!achou)
        ShowMessage(QStringLiteral("Saída não encontrada!"));
    return achou;
}

// Loads the period's list standing on the present quote, steps through it, then loads again for
// the quote reached. In a list of 101, 105 and 110, standing on 105, a step of 1 ends on 110. It
// does nothing during an edit, because its rollbacks would discard the changes.
void NavegarOrcamento(OrcamentoDados& orcamento, int passo, const QDate& inicioDaMesa) {
    if (orcamento.Editando())
        return;
    TDBQuery& v = orcamento.ZTVendas();
    // A quick search leaves one quote, or none, loaded: the steps are taken through the desk's period.
    orcamento.VinculaCodVenda(v.Active() && !v.IsEmpty() ? orcamento.CodVenda() : 0, true, inicioDaMesa);
    // With no quote in the period there is nowhere to step; the transaction opened by the read is
    // still ended.
    if (v.IsEmpty()) {
        orcamento.Conexao().Rollback();
        return;
    }
    // Steps of -2 or less go to the first quote; anything other than -1 and 1 above that, 0
    // included, falls to the last.
    if (passo <= -2)
        v.First();
    else if (passo == -1)
        v.Prior();
    else if (passo == 1)
        v.Next();
    else
        v.Last();
    orcamento.VinculaCodVenda(orcamento.CodVenda(), true, inicioDaMesa);
    orcamento.Conexao().Rollback();
}

namespace {

// Texts from the database pass through here, while the layout's own tags are written bare; this
// keeps the two apart in the printed text.
QString litCupom(const QString& s) {
    return TRUVePosPrinter::TextoLiteral(s);
}

// The separators are fixed to the Brazilian ones whatever the workstation uses: 1234.5 prints as
// 1.234,50 after the currency symbol.
QString moedaCupom(double v) {
    const auto& fs = TFormatSettings::Brazil();
    return fs.CurrencyString + u' ' + FormatFloat(QStringLiteral("#,##0.00"), v, fs);
}

QString textoCupom(const TDBQuery& q, const char* nome) {
    const TField* f = q.FindField(QString::fromLatin1(nome));
    // A column that is absent and a query without rows both give an empty text, so the receipt
    // prints a blank instead of failing.
    return f && !q.IsEmpty() ? f->AsString().trimmed() : QString();
}

TRUVePosPrinterModelo modeloIniCupom(TCustomIniFile& ini, const QString& secao, int padrao) {
    // The number comes from a file that can be edited by hand, so it is checked against the enum's
    // range before the cast; outside it, the caller's default is used.
    const int m = ini.ReadInteger(secao, QStringLiteral("Modelo"), padrao);
    return m >= 0 && m <= int(TRUVePosPrinterModelo::ppExterno) ? TRUVePosPrinterModelo(m)
                                                                : TRUVePosPrinterModelo(padrao);
}

} // namespace

// Gathers all that the receipt shows into plain data, so MontarCupomOrcamento needs no database.
// One query object serves the three reads, which is why each result is copied out before the next
// is opened.
CupomOrcamentoL2 LerCupomOrcamento(TDBConnection& conexao, int codVenda, int codEmpresa) {
    CupomOrcamentoL2 c;
    c.CodVenda = codVenda;
    TDBQuery q(&conexao);
    // True sorts above false in descending order, so the company asked for comes first; if it does
    // not exist, the one with the lowest code is used.
    comum::abrir(q,
                 QStringLiteral(R"(select "CPF", "RG", "TIPO_LOGRADOURO", "LOGRADOURO", "NUMERO", "BAIRRO", )"
                                R"("TEL", "TEL2", "CIDADE", "UF", "OPCAO_TEXTO_CREDITO_CUPOM" from "CADEMP" )"
                                R"(order by ("CODEMP" = :e) desc, "CODEMP" limit 1)"),
                 {{QStringLiteral("e"), codEmpresa}});
    c.EmpCNPJ = textoCupom(q, "CPF");
    c.EmpIE = textoCupom(q, "RG");
    c.EmpTipoLogradouro = textoCupom(q, "TIPO_LOGRADOURO");
    c.EmpLogradouro = textoCupom(q, "LOGRADOURO");
    c.EmpNumero = textoCupom(q, "NUMERO");
    c.EmpBairro = textoCupom(q, "BAIRRO");
    c.EmpTel = textoCupom(q, "TEL");
    c.EmpTel2 = textoCupom(q, "TEL2");
    c.EmpCidade = textoCupom(q, "CIDADE");
    c.EmpUF = textoCupom(q, "UF");
    // Printed as the company wrote it: its own line breaks and spaces stay.
    c.TextoCredito =
        q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("OPCAO_TEXTO_CREDITO_CUPOM")).AsString();

    // Left joins keep the quote's row when the payment form, seller or customer is missing, and
    // the missing texts come out empty. A null customer is looked up as code 0.
    comum::abrir(
        q,
        QStringLiteral(R"(select o."CODCLI", o."SUBTOTAL", o."DESCVALOR", o."TOTAL", o."OBS", )"
                       R"(f."DESCFORMAPAGTO", v."NOME" as "NOME_VEND", c."NOME", c."CPF", c."RUA", )"
                       R"(c."BAIRRO", c."CEP", c."TEL" from "ORC" o left join "CADFORMAPAGTO" f on )"
                       R"(f."CODFORMAPAGTO" = o."CODFORMAPAGTO" left join "CADVEND" v on v."CODVEND" = )"
                       R"(o."CODVEND" left join "CADCLI" c on c."CODCLI" = coalesce(o."CODCLI", 0) )"
                       R"(where o."CODVENDA" = :c)"),
        {{QStringLiteral("c"), codVenda}});
    // Unlike a missing company, which only leaves blanks, a missing quote stops the receipt.
    if (q.IsEmpty())
        throw ERUVeException(QStringLiteral("Orçamento não encontrado!"));
    c.CodCli = campo(q, "CODCLI").AsInteger();
    c.SubTotal = comum::numero(campo(q, "SUBTOTAL"));
    c.DescValor = comum::numero(campo(q, "DESCVALOR"));
    c.Total = comum::numero(campo(q, "TOTAL"));
    c.Obs = textoCupom(q, "OBS");
    c.FormaPagto = textoCupom(q, "DESCFORMAPAGTO");
    c.Vendedor = textoCupom(q, "NOME_VEND");
    c.CliNome = textoCupom(q, "NOME");
    c.CliCPF = textoCupom(q, "CPF");
    c.CliRua = textoCupom(q, "RUA");
    c.CliBairro = textoCupom(q, "BAIRRO");
    c.CliCEP = textoCupom(q, "CEP");
    c.CliTel = textoCupom(q, "TEL");

    // The register's present description is preferred; the one stored in the item serves when the
    // product no longer exists. ID_ITEMORC settles the order of rows that share an N_ITEM.
    comum::abrir(
        q,
        QStringLiteral(R"(select i."CODPROD", coalesce(p."DESCRICAO", i."DESCRICAO") as "DESCRICAO", )"
                       R"(i."ITEMVEN_QTDE", i."ITEMVEN_PRECO" from "ITEMORC" i left join "CADPROD" p on )"
                       R"(p."CODPROD" = i."CODPROD" where i."CODVENDA" = :c order by i."N_ITEM", )"
                       R"(i."ID_ITEMORC")"),
        {{QStringLiteral("c"), codVenda}});
    for (q.First(); !q.Eof(); q.Next()) {
        CupomOrcamentoL2::Item i;
        i.CodProd = textoCupom(q, "CODPROD");
        i.Descricao = textoCupom(q, "DESCRICAO");
        i.Qtde = comum::numero(campo(q, "ITEMVEN_QTDE"));
        i.Preco = comum::numero(campo(q, "ITEMVEN_PRECO"));
        // The row total is worked out with SomaTotal and not read, since the query brings only
        // quantity and price.
        i.Total = OrcamentoDados::SomaTotal(i.Qtde, i.Preco);
        c.Itens.append(i);
    }
    q.Close();
    return c;
}

// Builds the receipt from top to bottom as a list of tagged text blocks, without touching the
// printer. The issue time comes in as a parameter, so the same data and time give the same text.
QStringList MontarCupomOrcamento(const CupomOrcamentoL2& c, const QDateTime& emissao) {
    const auto& fs = TFormatSettings::Brazil();
    QStringList t;
    t << QStringLiteral("</fn></ce>CNPJ: ") + litCupom(c.EmpCNPJ) + QStringLiteral("  IE: ") +
             litCupom(c.EmpIE) + u'\n' + litCupom(c.EmpTipoLogradouro) + u' ' + litCupom(c.EmpLogradouro) +
             QStringLiteral(", ") + litCupom(c.EmpNumero) + QStringLiteral(" - ") + litCupom(c.EmpBairro) +
             u'\n' + QStringLiteral("Fone: ") + litCupom(c.EmpTel) + u'/' + litCupom(c.EmpTel2) +
             QStringLiteral("  ") + litCupom(c.EmpCidade) + u'-' + litCupom(c.EmpUF) +
             QStringLiteral("\n\nCód. Saída: ") + QString::number(c.CodVenda) +
             QStringLiteral("   Emissao: ") +
             FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), emissao, fs) + u'\n';
    t << QStringLiteral("</fn></ce><n><e>ORÇAMENTO\n");
    t << QStringLiteral("</fn></ae><n>ITEM CODIGO DESCRICAO\nQTDE        VL. UNIT.    VL. TOTAL");
    // Items are numbered as they are printed, from 1, so gaps or repeats in N_ITEM do not show on
    // paper.
    int n = 0;
    // The description is cut to 36 characters before being made literal, so the limit counts the
    // real text and the cut cannot fall inside whatever litCupom adds.
    for (const CupomOrcamentoL2::Item& i : c.Itens)
        t << QStringLiteral("</fn>") + QString::number(++n) + QStringLiteral("    ") + litCupom(i.CodProd) +
                 QStringLiteral("    ") + litCupom(i.Descricao.left(36)) + u'\n' +
                 FormatFloat(QStringLiteral("0.00"), i.Qtde, fs) + QStringLiteral("   x   ") +
                 moedaCupom(i.Preco) + QStringLiteral("   =   ") + moedaCupom(i.Total) + u'\n';
    // Subtotal and discount are printed only when there is a discount; otherwise they would just
    // repeat the total.
    if (c.DescValor > 0)
        t << QStringLiteral("</fn><n>\nSUB TOTAL      DESCONTO     VALOR TOTAL\n") + moedaCupom(c.SubTotal) +
                 QStringLiteral("       ") + moedaCupom(c.DescValor) + QStringLiteral("       ") +
                 moedaCupom(c.Total) + u'\n';
    else
        t << QStringLiteral("</fn><n>\nVALOR TOTAL\n") + moedaCupom(c.Total) + u'\n';
    t << QStringLiteral("</fn>------------------------------------------------\nForma de Pagto: ") +
             litCupom(c.FormaPagto.left(37)) + u'\n';
    // Code 0, the customer without register, has no document or address to print, so only the name
    // line is kept.
    if (c.CodCli != 0)
        t << QStringLiteral("</fn><n>Cliente: ") + litCupom(c.CliNome.left(43)) + u'\n' +
                 QStringLiteral("</fn>CNPJ/CPF: ") + litCupom(c.CliCPF) + u'\n' + QStringLiteral("End.: ") +
                 litCupom(c.CliRua.left(46)) + u'\n' + QStringLiteral("Bairro: ") +
                 litCupom(c.CliBairro.left(44)) + u'\n' + QStringLiteral("Cep: ") + litCupom(c.CliCEP) +
                 u'\n' + QStringLiteral("Fone: ") + litCupom(c.CliTel) + QStringLiteral("\n\n\n");
    else
        t << QStringLiteral("</fn><n>Cliente: ") + litCupom(c.CliNome.left(43)) + QStringLiteral("\n\n\n");
    t << QStringLiteral(
             "</fn>________________________________________________\n</fn></ce>Assinatura do Cliente\n\n"
             "</fn></ae>Vendedor: ") +
             litCupom(c.Vendedor) + u'\n';
    if (!c.Obs.isEmpty())
        t << QStringLiteral("Obs.: ") + litCupom(c.Obs) + u'\n';
    t << c.TextoCredito + QStringLiteral("\n\n");
    return t;
}

namespace {
// Puts the printer back on the model and code page it had, inactive, whatever happened in between.
class PosRestaurada {
public:
    // Reads the present settings at construction, so the object must be created before anything on
    // the printer is changed.
    explicit PosRestaurada(TRUVePosPrinter& p) : m_p(p), m_modelo(p.Modelo()), m_pagina(p.PaginaDeCodigo) {}
    ~PosRestaurada() {
        // This also runs while an exception from the printing is unwinding. An exception leaving a
        // destructor would end the program, so none may pass.
        try {
            // The printer is deactivated before the model is set, the same order that
            // ImprimirCupomOrcamento follows.
            m_p.Desativar();
            m_p.SetModelo(m_modelo);
            m_p.PaginaDeCodigo = m_pagina;
        } catch (...) { // deactivating leaves nothing to report here
        }
    }
    PosRestaurada(const PosRestaurada&) = delete;
    PosRestaurada& operator=(const PosRestaurada&) = delete;

private:
    TRUVePosPrinter& m_p;
    TRUVePosPrinterModelo m_modelo;
    TRUVePosPaginaCodigo m_pagina;
};
} // namespace

// Prints in two passes, since the logo and the text can be configured for different printer
// models: first the logo under the model of the "Logo" section, then the lines under that of
// "PosPrinter". The guard declared first restores the settings on every way out, exceptions
// included.
void ImprimirCupomOrcamento(TRUVePosPrinter& impressora, TCustomIniFile& ini, const QStringList& linhas) {
    PosRestaurada restaurar(impressora);
    // Drops lines left over from an earlier job, which would otherwise come out with this receipt.
    impressora.DescartarBuffer();
    impressora.Desativar();
    impressora.PaginaDeCodigo = TRUVePosPaginaCodigo::pc1252;
    impressora.SetModelo(modeloIniCupom(ini, QStringLiteral("Logo"), 4));
    impressora.Ativar();
    const TRUVeConfigLogo& lg = impressora.ConfigLogo;
    impressora.Imprimir(QStringLiteral("</zera></ce><logo_kc1>%1</logo_kc1><logo_kc2>%2</logo_kc2></logo>")
                            .arg(lg.KeyCode1)
                            .arg(lg.KeyCode2));
    // The model changes between the passes, so the printer is closed and opened again around the
    // change.
    impressora.Desativar();
    impressora.SetModelo(modeloIniCupom(ini, QStringLiteral("PosPrinter"), 1));
    impressora.Ativar();
    impressora.Buffer = linhas;
    impressora.Imprimir();
    // The cut follows the second pass, so logo and text stay on one piece of paper.
    impressora.CortarPapel(true);
    impressora.Desativar();
}

} // namespace talvex::commerce
