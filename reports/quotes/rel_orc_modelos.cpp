/*
 * Builds three further layouts of the same quote, numbered 2, 3 and 4. Each Montar opens the
 * quote's row and its items, reads the company's own texts, then adds bands whose fields fetch
 * their values by callback during printing. The items drive the report, one detail line per row,
 * while the quote's row is read on the side by headings and totals. Both queries and the report
 * must therefore outlive Montar. Layouts 2 and 3 repeat the totals at the foot of every page;
 * layout 4 prints them once, after the last item. The helpers at the top place columns, captions
 * and the letterhead for all of them.
 */
#include "reports/quotes/rel_orc_modelos.h"

#include "data/opcoes_empresa.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/quotes/orcamento_impresso.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;
using talvex::commerce::OpcoesImpressaoOrcamento;

namespace {

// The quote's items with their product, in the order given (a fixed clause of this file).
TDBQuery& abrirItensOrc(Impresso& impresso, int codVenda, const char* ordem) {
    // The left join keeps an item whose product is gone, with empty product columns. The product's
    // description gets an alias because the item has a DESCRICAO of its own, which layout 3
    // prints. Tax rates are the product's current ones, so a reprint follows a changed rate. For 3
    // x 12.50 = 37.50, an IPI of 10 gives 3.75 and an ICMS of 18 gives 6.75; a null rate counts as
    // 0.
    TDBQuery& q = impresso.NovaConsulta(
        QStringLiteral(
            R"(select i.*, p."DESCRICAO" as "DESCRICAO_1", p."QTDE_VOL", p."UNIDADE", p."ALIQIPI", p."ALIQICMS", )"
            R"(p."NCM", p."COD_BARRA_VENDA", p."REFERENCIA", )"
            R"(round(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO", 4) as "total_item", )"
            R"(round(coalesce(p."ALIQIPI", 0)::numeric / 100 * round(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO", 4), 4) )"
            R"(as "ValorIPI", round(coalesce(p."ALIQICMS", 0)::numeric / 100 * )"
            R"(round(i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO", 4), 4) as "ValorICMS" from "ITEMORC" i )"
            R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODVENDA" = :codvenda order by %1)")
            .arg(QLatin1String(ordem)));
    // The order clause is pasted into the SQL and must stay a literal from this code, since it
    // cannot be bound like the quote's code.
    q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codVenda);
    q.Open();
    return q;
}

// The logo of the frame's lookup beside the company's letterhead lines (the frame's own four lines unused).
void logoECabecalhoOrc(Impresso& impresso, ReportBand* banda, double topo, double largura,
                       const QString& linhas) {
    // The shared letterhead is called for its logo. It creates its four text lines too, so they
    // are hidden afterwards to leave room for the company's own text.
    const BandaTimbre t = impresso.AdicionarTimbre(banda, GrupoLogo::SoDigitos, LinhaRegistro::Padrao,
                                                   LinhaContato::Padrao, topo);
    for (ReportLabel* l : {t.Nome, t.Registro, t.Endereco, t.Contato})
        l->Visible = false;
    // The text begins at 32 to clear the logo and fills the rest of the band, so the band must
    // already have its final height: a band of 32 with a top of 7 leaves 25. An empty text yields
    // one empty line.
    auto* memo = banda->Add<ReportMemo>(32, topo, largura - 32, banda->Height - topo);
    memo->Lines = linhas.split(u'\n');
    memo->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    memo->WordWrap = true;
}

// Column titles and cells of an item line.
struct ColunaItemOrc {
    double x, w;
    const char* titulo;
    std::function<QString()> valor;
    // For a memo column this aligns the title alone, because the memo cell is created without an
    // alignment.
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool memo = false; // a text that wraps and grows the line
};

void colunasItemOrc(ReportBand* titulos, ReportBand* linha, const std::vector<ColunaItemOrc>& cs,
                    std::vector<ReportLabel*>* celulas = nullptr,
                    std::vector<ReportLabel*>* legendas = nullptr) {
    // Title and value share x and width, which keeps them in line; the bands differ, so one column
    // head serves all the item lines.
    for (const ColunaItemOrc& c : cs) {
        auto* t = Rotulo(titulos, c.x, 1, c.w, QString::fromUtf8(c.titulo), true, c.alinhamento);
        ReportLabel* v = c.memo ? MemoCalculado(linha, c.x, 0.5, c.w, c.valor)
                                : TextoCalculado(linha, c.x, 0.5, c.w, c.valor, c.alinhamento);
        // Both lists, when asked for, are filled in column order, so an index into the table finds
        // the matching cell and title. Layout 4 uses this to hide columns.
        if (celulas)
            celulas->push_back(v);
        if (legendas)
            legendas->push_back(t);
    }
}

// Captioned fields of the quote's row, placed by a table.
struct CampoLegendado {
    double x, y, w;
    const char *legenda, *campo;
};

void camposLegendados(ReportBand* banda, const TDataSet& dados,
                      std::initializer_list<CampoLegendado> campos) {
    for (const CampoLegendado& c : campos) {
        // Caption and field name are copied out of the table entry because the callback runs at
        // print time, when the initializer list is long gone. The data set itself is held by
        // reference and has to stay alive.
        const QString legenda = QString::fromUtf8(c.legenda);
        const char* campo = c.campo;
        TextoCalculado(banda, c.x, c.y, c.w,
                       [&dados, legenda, campo] { return legenda + TextoOrc(dados, campo); });
    }
}

} // namespace

TextosOrcamento TextosOrcamento::Ler(Impresso& impresso) {
    const auto o = talvex::data::OpcoesDaEmpresa::LerPorCNPJ(impresso.Conexao(), impresso.Empresa().CPF);
    // The values are given by position, so the heading must come first and the signature second,
    // as the struct declares them. The options are looked up by the number in the company's CPF
    // field.
    return {o.Texto(QStringLiteral("OPCAO_CABECALHO_ORCAMENTO")),
            o.Texto(QStringLiteral("OPCAO_ASSINATURA_ORCAMENTO"))};
}

// ---- Layout 2

TfrmRelOrc2::TfrmRelOrc2(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelOrc2::Montar(int codVenda, const OpcoesImpressaoOrcamento& o) {
    // Here soma is the quote's single record and venda its items, which is easy to mix up. The
    // items become the report's source below, so printing moves their cursor, while soma stays
    // where it is and serves every page.
    TDBQuery& soma = AbrirOrcamento(*this, codVenda);
    TDBQuery& venda = abrirItensOrc(*this, codVenda, R"(i."N_ITEM", i."ID_ITEMORC")");
    const TextosOrcamento textos = TextosOrcamento::Ler(*this);

    Report& r = NovoRelatorio(QStringLiteral("Orçamento"), false, Filtro::Nenhum);
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(venda);
    const double largura = r.Page.PrintableWidth();
    // Passed on by value into each callback, since this lambda is gone when the report prints. The
    // query behind it is not a local and may be held by reference.
    const auto s = [&soma](const char* campo) { return TextoOrc(soma, campo); };

    ReportBand* titulo = r.AddBand(BandType::btTitle, 32);
    Rotulo(titulo, 0, 0, largura, QStringLiteral("Orçamento"), true, Qt::AlignHCenter)->Font =
        FonteArial(12, true);
    logoECabecalhoOrc(*this, titulo, 7, largura, textos.Cabecalho);

    ReportBand* cabecalho = r.AddBand(BandType::btTitle, 8);
    cabecalho->Borders.Top = cabecalho->Borders.Bottom = true;
    TextoCalculado(
        cabecalho, 0, 2, 30, [s] { return QStringLiteral("N°: ") + s("CODVENDA"); }, Qt::AlignLeft, true);
    TextoCalculado(cabecalho, 32, 2, 40,
                   [&soma] { return QStringLiteral("Emissão: ") + DataOrc(soma, "DATA"); });
    TextoCalculado(cabecalho, 74, 2, 70, [s] { return QStringLiteral("Vendedor: ") + s("NOME_1"); });
    TextoCalculado(
        cabecalho, 146, 2, 30, [s] { return TipoRevendaConsumo(s("REV_CONS")); }, Qt::AlignLeft, true);
    TextoCalculado(
        cabecalho, 178, 2, largura - 178, [&soma] { return MarcaNfCs(soma); }, Qt::AlignRight, true);

    ReportBand* cliente = r.AddBand(BandType::btTitle, 22);
    // The table places fields up to 200, where 132 + 68 and 114 + 86 both end. The telephone is
    // added separately because it joins three fields of the quote into one text, starting at 151,
    // after the postcode ends at 149.
    camposLegendados(cliente, soma,
                     {{0, 1, 130, "Cliente: ", "RAZAOSOC"},
                      {132, 1, 68, "Cód.: ", "CODCLI"},
                      {0, 6, 110, "Endereço: ", "RUA"},
                      {112, 6, 30, "N°: ", "NUMERO"},
                      {144, 6, 56, "Bairro: ", "BAIRRO"},
                      {0, 11, 80, "Cidade: ", "CIDADE_NOME"},
                      {82, 11, 25, "U.F.: ", "UF"},
                      {109, 11, 40, "CEP: ", "CEP"},
                      {0, 16, 60, "CPF/CNPJ: ", "CPF"},
                      {62, 16, 50, "RG/IE: ", "RG"},
                      {114, 16, 86, "Ramo de Atividade: ", "RAMO_ATIVIDADE"}});
    TextoCalculado(cliente, 151, 11, largura - 151,
                   [s] { return QStringLiteral("Tel.:") + s("TEL") + u' ' + s("TEL2") + u' ' + s("TEL3"); });
    TextosDentroDaCaixa(cabecalho);
    TextosDentroDaCaixa(cliente);

    ReportBand* titulos = r.AddBand(BandType::btColumnHeader, 6);
    titulos->Borders.Bottom = true;
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    // Returns a callback, not a text: the field name is fixed now and the value is read for the
    // item being printed.
    const auto num = [&venda](const char* campo) {
        return [&venda, campo] { return DuasCasas(ValorOrc(venda, campo).toDouble()); };
    };
    // The table is a vector, unlike in the other layouts, because one column depends on an option.
    std::vector<ColunaItemOrc> cs{
        {0, 16, "Qtde", num("ITEMVEN_QTDE"), Qt::AlignRight},
        {18, 92, "Descrição", [&venda] { return TextoOrc(venda, "DESCRICAO_1"); }},
        {112, 20, "Unit.", num("ITEMVEN_PRECO"), Qt::AlignRight},
        {134, 22, "Total", num("total_item"), Qt::AlignRight},
        {158, 16, "Código", [&venda] { return TextoOrc(venda, "CODPROD"); }, Qt::AlignRight},
        {176, 8, "Un.", [&venda] { return TextoOrc(venda, "UN"); }}};
    // The column is added last, so the others keep their places with or without it. When the
    // option is off neither title nor value exists and the right edge stays blank.
    if (o.ImprimirST)
        cs.push_back({186, largura - 186, "Vlr s/ ST", num("VALOR_PED"), Qt::AlignRight});
    colunasItemOrc(titulos, linha, cs);
    // Under the line, for a box item or an item with an observation.
    ReportBand* nota = linha->AddChild(5);
    TextoCalculado(nota, 18, 0, largura - 18, [&venda] {
        const QString obs = TextoOrc(venda, "OBS");
        // An item counted by volume shows the quantity per box first and its observation after it,
        // for example "Qtde p/ CX: 12" followed by the note. Other items show the observation
        // alone.
        if (venda.FieldByName(QStringLiteral("CALC_VOL")).AsBoolean())
            return QStringLiteral("Qtde p/ CX: ") +
                   Inteiro(venda.FieldByName(QStringLiteral("QTDE_VOL")).AsFloat()) + QStringLiteral("    ") +
                   obs;
        return obs;
    });
    // Must cover the same two cases as the text above. Without it, plain items would each carry an
    // empty strip of 5. An observation made of blanks does not count.
    nota->OnBeforePrint = [&venda](ReportBand&, bool& imprime) {
        imprime = venda.FieldByName(QStringLiteral("CALC_VOL")).AsBoolean() ||
                  !TextoOrc(venda, "OBS").trimmed().isEmpty();
    };

    // The foot of every page.
    ReportBand* rodape = r.AddBand(BandType::btFooter, 44);
    rodape->Borders.Top = true;
    // The amounts come from the quote's row, so each page repeats the totals of the whole quote
    // and not a sum of that page.
    TextoCalculado(rodape, 0, 1, 60,
                   [&soma] { return QStringLiteral("Sub-Total: ") + Moeda(ValorOrc(soma, "SUBTOTAL")); });
    TextoCalculado(rodape, 62, 1, 60,
                   [&soma] { return QStringLiteral("Desconto: ") + Moeda(ValorOrc(soma, "DESCVALOR")); });
    TextoCalculado(
        rodape, 124, 1, largura - 124,
        [&soma] { return QStringLiteral("Total: ") + Moeda(ValorOrc(soma, "TOTAL")); }, Qt::AlignRight, true);
    Rotulo(rodape, 0, 9, largura, QStringLiteral("____________________________________________"), false,
           Qt::AlignHCenter);
    Rotulo(rodape, 0, 13, largura, textos.Assinatura, false, Qt::AlignHCenter);
    TextoCalculado(rodape, 0, 19, 90, [s] { return QStringLiteral("Forma Pagto: ") + s("DescFormaPagto"); });
    TextoCalculado(rodape, 92, 19, 50, [s] { return s("TIPOPAGTO"); });
    TextoCalculado(rodape, 144, 19, largura - 144,
                   [s] { return QStringLiteral("Comprador: ") + s("COMPRADOR"); });
    auto* obs = TextoCalculado(rodape, 0, 24, largura, [s] { return s("OBS"); });
    // The note wraps inside a fixed height: from 24 it reaches 33 and ends above the page number
    // at 38.
    obs->WordWrap = true;
    obs->Height = 9;
    CampoPagina(rodape, 0, 38);
    CampoUltimaPagina(rodape, 18, 38, QStringLiteral("-"));
    // The sentence starts at 30, to the right of both page number fields on the same line.
    Rotulo(rodape, 30, 38, largura - 30, FraseOrdemVenda(), false, Qt::AlignRight);
    return r;
}

// ---- Layout 3

Tfrmrelorc3::Tfrmrelorc3(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& Tfrmrelorc3::Montar(int codVenda) {
    TDBQuery& orc = AbrirOrcamento(*this, codVenda);
    // Items in the order of entry, the key breaking ties, so the running numbers stay put.
    TDBQuery& venda = abrirItensOrc(*this, codVenda, R"(i."N_ITEM", i."ID_ITEMORC")");
    const TextosOrcamento textos = TextosOrcamento::Ler(*this);

    // This layout is wider than the others, with fields reaching 287 (189 + 98), where layout 2
    // ends at 200. That gives room for the tax columns.
    Report& r = NovoRelatorio(QStringLiteral("Proposta Comercial"), true, Filtro::Nenhum);
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(venda);
    const double largura = r.Page.PrintableWidth();
    const auto s = [&orc](const char* campo) { return TextoOrc(orc, campo); };

    ReportBand* titulo = r.AddBand(BandType::btTitle, 32);
    Rotulo(titulo, 0, 0, largura, QStringLiteral("PROPOSTA COMERCIAL"), true, Qt::AlignHCenter)->Font =
        FonteArial(12, true);
    logoECabecalhoOrc(*this, titulo, 7, largura, textos.Cabecalho);

    ReportBand* cabecalho = r.AddBand(BandType::btTitle, 8);
    cabecalho->Borders.Top = cabecalho->Borders.Bottom = true;
    TextoCalculado(
        cabecalho, 0, 2, 120, [s] { return QStringLiteral("Proposta Comercial N°  ") + s("CODVENDA"); },
        Qt::AlignLeft, true);
    TextoCalculado(cabecalho, 122, 2, 60,
                   [&orc] { return QStringLiteral("Emissão: ") + DataOrc(orc, "DATA"); });

    ReportBand* cliente = r.AddBand(BandType::btTitle, 23);
    camposLegendados(cliente, orc,
                     {{0, 1, 150, "Cliente: ", "RAZAOSOC"},
                      {0, 6, 150, "Endereço: ", "RUA"},
                      {152, 6, 35, "Nº: ", "NUMERO"},
                      {189, 6, 98, "Bairro: ", "BAIRRO"},
                      {0, 11, 100, "Cidade: ", "CIDADE_NOME"},
                      {102, 11, 30, "U.F.: ", "UF"},
                      {134, 11, 50, "CEP: ", "CEP"},
                      {0, 16, 70, "CNPJ: ", "CPF"},
                      {72, 16, 60, "IE: ", "RG"},
                      {134, 16, 60, "Telefone: ", "TEL"},
                      {196, 16, 60, "Fax: ", "TEL2"}});
    // The carrier has a band of its own with the closing rule underneath, and it prints even when
    // the quote names no carrier.
    ReportBand* transp = r.AddBand(BandType::btTitle, 7);
    transp->Borders.Bottom = true;
    TextoCalculado(transp, 0, 1, 150,
                   [s] { return QStringLiteral("Transportadora: ") + s("TRANSP_RAZAOSOC"); });
    TextoCalculado(transp, 152, 1, 100, [s] { return QStringLiteral("Telefone: ") + s("TRANSP_TEL"); });
    TextosDentroDaCaixa(cabecalho);
    TextosDentroDaCaixa(cliente);
    TextosDentroDaCaixa(transp);

    ReportBand* titulos = r.AddBand(BandType::btColumnHeader, 6);
    titulos->Borders.Bottom = true;
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    const auto num = [&venda](const char* campo) {
        return [&venda, campo] { return DuasCasas(ValorOrc(venda, campo).toDouble()); };
    };
    const auto txt = [&venda](const char* campo) {
        return [&venda, campo] { return TextoOrc(venda, campo); };
    };
    // The pointer is copied into the item number's callback, so the report has to live until
    // printing ends, as it does by belonging to the printout.
    const Report* rel = &r;
    // The item number is the position in the printed list and not N_ITEM: items stored as 1, 2 and
    // 5 print as 1, 2 and 3. The description is the item's own text and the one memo column, so
    // long texts grow the line. Its alignment is spelled out because the memo flag follows it by
    // position.
    colunasItemOrc(titulos, linha,
                   {{0, 10, "Item", [rel] { return QString::number(rel->RecNo()); }, Qt::AlignRight},
                    {12, 16, "Qtde", num("ITEMVEN_QTDE"), Qt::AlignRight},
                    {30, 85, "Descrição Item", txt("DESCRICAO"), Qt::AlignLeft, true},
                    {117, 24, "Valor Unitário", num("ITEMVEN_PRECO"), Qt::AlignRight},
                    {143, 24, "Valor Total", num("total_item"), Qt::AlignRight},
                    {169, 18, "Cód. Prod.", txt("CODPROD"), Qt::AlignRight},
                    {189, 10, "Unid.", txt("UNIDADE")},
                    {201, 16, "IPI(%)", num("ALIQIPI"), Qt::AlignRight},
                    {219, 20, "Valor IPI", num("ValorIPI"), Qt::AlignRight},
                    {241, 18, "ICMS(%)", num("ALIQICMS"), Qt::AlignRight},
                    {261, largura - 261, "Valor ICMS", num("ValorICMS"), Qt::AlignRight}});

    montarRodape(r, orc);
    return r;
}

// At each page's foot: totals, terms, the note and the two signature lines.
void Tfrmrelorc3::montarRodape(Report& r, TDBQuery& orc) {
    const double largura = r.Page.PrintableWidth();
    // Both lambdas are copied into the callbacks, which run after this method has returned. They
    // refer to the query that Montar opened, not to anything local.
    const auto s = [&orc](const char* campo) { return TextoOrc(orc, campo); };
    const auto moeda = [&orc](const char* campo) { return Moeda(ValorOrc(orc, campo)); };
    ReportBand* rodape = r.AddBand(BandType::btFooter, 37);
    rodape->Borders.Top = true;
    TextoCalculado(rodape, 0, 1, 55, [moeda] { return QStringLiteral("Sub Total: ") + moeda("SUBTOTAL"); });
    TextoCalculado(rodape, 57, 1, 55,
                   [moeda] { return QStringLiteral("Desc. (R$): ") + moeda("DESCVALOR"); });
    TextoCalculado(rodape, 114, 1, 50, [&orc] {
        return QStringLiteral("Desc. (%): ") + DuasCasas(ValorOrc(orc, "DESCONTO").toDouble());
    });
    // The IPI total is the one stored on the quote. It is not added up from the item lines, whose
    // amounts are worked out from the products' rates.
    TextoCalculado(rodape, 166, 1, 60,
                   [moeda] { return QStringLiteral("Valor Total IPI: ") + moeda("IPI"); });
    TextoCalculado(rodape, 228, 1, largura - 228,
                   [moeda] { return QStringLiteral("Valor Frete: ") + moeda("VALORFRETE"); });
    TextoCalculado(
        rodape, 0, 6, 140,
        [moeda] { return QStringLiteral("Valor Total da Proposta Comercial: ") + moeda("TOTAL"); },
        Qt::AlignLeft, true);
    TextoCalculado(rodape, 142, 6, largura - 142,
                   [s] { return QStringLiteral("Prazo de Entrega: ") + s("DESC_PRAZO_ENTREGA"); });
    TextoCalculado(rodape, 0, 11, 140,
                   [s] { return QStringLiteral("Condições de Pagamento: ") + s("DescFormaPagto"); });
    TextoCalculado(rodape, 142, 11, largura - 142,
                   [s] { return QStringLiteral("Frete: ") + s("TIPO_FRETE"); });
    auto* obs = TextoCalculado(rodape, 0, 16, largura, [s] { return QStringLiteral("Obs: ") + s("OBS"); });
    // Wrapped within a height of 8, the note runs from 16 to 24 and stays clear of the signature
    // lines at 26.
    obs->WordWrap = true;
    obs->Height = 8;
    Rotulo(rodape, 0, 26, 140,
           QStringLiteral("Depto de Orçamentos: _______________________________________"));
    // The signatures' names end within their line, clear of the page number.
    TextoCalculado(
        rodape, 0, 30, 140, [s] { return s("NOME_1"); }, Qt::AlignHCenter)
        ->Elide = true;
    Rotulo(rodape, 142, 26, largura - 142,
           QStringLiteral("Solicitante: _________________________________________________________"));
    // The 32 taken off keeps the name away from the page number, which starts 30 from the right
    // edge. With a width of 287 the name ends at 255 and the number begins at 257.
    TextoCalculado(
        rodape, 142, 30, largura - 142 - 32, [s] { return s("SOLICITANTE"); }, Qt::AlignHCenter)
        ->Elide = true;
    CampoPagina(rodape, largura - 30, 33);
    CampoUltimaPagina(rodape, largura - 12, 33, QStringLiteral("-"));
}

// ---- Layout 4

Tfrmrelorc4::Tfrmrelorc4(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& Tfrmrelorc4::Montar(int codVenda, const OpcoesImpressaoOrcamento& o) {
    TDBQuery& soma = AbrirOrcamento(*this, codVenda);
    // With ItensOrdenados the items come in the order of their key alone; otherwise N_ITEM leads
    // and the key breaks ties. Either way the order is fixed, so repeated prints agree.
    TDBQuery& venda = abrirItensOrc(*this, codVenda,
                                    o.ItensOrdenados ? R"(i."ID_ITEMORC")" : R"(i."N_ITEM", i."ID_ITEMORC")");
    const TextosOrcamento textos = TextosOrcamento::Ler(*this);

    Report& r = NovoRelatorio(QStringLiteral("Proposta"), false, Filtro::Nenhum);
    // A smaller font than in layouts 2 and 3, as eleven columns share the upright page.
    r.DefaultFont = FonteArial(7);
    r.DataSource = &NovaFonte(venda);
    const double largura = r.Page.PrintableWidth();
    const auto s = [&soma](const char* campo) { return TextoOrc(soma, campo); };

    ReportBand* cabecalho = r.AddBand(BandType::btTitle, 20);
    TextoCalculado(
        cabecalho, 0, 1, 60, [s] { return QStringLiteral("Nº Proposta: ") + s("CODVENDA"); }, Qt::AlignLeft,
        true);
    TextoCalculado(cabecalho, 62, 1, 50,
                   [&soma] { return QStringLiteral("Emissão: ") + DataOrc(soma, "DATA"); });
    TextoCalculado(cabecalho, 0, 6, 120, [s] { return QStringLiteral("Cliente: ") + s("NOME"); });
    TextoCalculado(cabecalho, 0, 11, 120, [s] {
        return QStringLiteral("Endereço: ") + s("RUA") + QStringLiteral(", ") + s("NUMERO");
    });
    TextoCalculado(cabecalho, 122, 11, largura - 122,
                   [s] { return QStringLiteral("Bairro: ") + s("BAIRRO"); });
    TextoCalculado(cabecalho, 0, 15, 80, [s] { return QStringLiteral("Cidade: ") + s("CIDADE_NOME"); });
    TextoCalculado(cabecalho, 82, 15, 30, [s] { return QStringLiteral("U.F.: ") + s("UF"); });
    TextoCalculado(cabecalho, 114, 15, largura - 114,
                   [s] { return QStringLiteral("Telefone: ") + s("TEL"); });
    TextosDentroDaCaixa(cabecalho);

    ReportBand* titulos = r.AddBand(BandType::btColumnHeader, 6);
    titulos->Borders.Top = titulos->Borders.Bottom = true;
    ReportBand* linha = r.AddBand(BandType::btDetail, 4.5);
    TingirLinhas(linha, r);
    const auto num = [&venda](const char* campo) {
        return [&venda, campo] { return DuasCasas(ValorOrc(venda, campo).toDouble()); };
    };
    const auto txt = [&venda](const char* campo) {
        return [&venda, campo] { return TextoOrc(venda, campo); };
    };
    // The pointers are needed after the table is placed, to hide the price columns. They are used
    // within this method and are not captured by a callback.
    std::vector<ReportLabel*> celulas, legendas;
    colunasItemOrc(titulos, linha,
                   {{0, 12, "Qtde", num("ITEMVEN_QTDE"), Qt::AlignRight},
                    {13, 55, "Descrição", txt("DESCRICAO_1")},
                    {69, 15, "Vlr Unit.", num("ITEMVEN_PRECO"), Qt::AlignRight},
                    {85, 17, "Valor Total", num("total_item"), Qt::AlignRight},
                    {103, 15, "NCM", txt("NCM")},
                    {119, 22, "Cód. Barra", txt("COD_BARRA_VENDA")},
                    {142, 12, "Ref.", txt("REFERENCIA")},
                    {155, 9, "CFOP", txt("NUMCFOP")},
                    {165, 8, "CST", txt("SIT_TRIB")},
                    {174, 15, "Vlr Final", num("VALOR_FINAL_ITEM"), Qt::AlignRight},
                    {190, largura - 190, "ICMS", num("PERCENTICMS"), Qt::AlignRight}},
                   &celulas, &legendas);
    // "Vlr Unit.", "Valor Total" and "Vlr Final", by the caller's boxes.
    for (size_t i : {size_t(2), size_t(3)})
        celulas[i]->Visible = legendas[i]->Visible = !o.OcultarValores;
    // The index counts from 0 in the table above, so 2 and 3 are the unit price and total, and 9
    // is the final value. A column inserted before them shifts these numbers. The final value
    // needs both conditions: with OcultarValores on it stays hidden even if ExibirValorFinal is
    // on. Hidden columns leave their space empty.
    celulas[9]->Visible = legendas[9]->Visible = !o.OcultarValores && o.ExibirValorFinal;

    // A summary band, so the totals, terms and signature follow the last item once, instead of
    // repeating on each page as in the other two layouts.
    ReportBand* totais = r.AddBand(BandType::btSummary, 34);
    totais->Borders.Top = true;
    TextoCalculado(
        totais, 0, 1, 60, [&soma] { return QStringLiteral("TOTAL: ") + Moeda(ValorOrc(soma, "TOTAL")); },
        Qt::AlignLeft, true);
    TextoCalculado(totais, 62, 1, 60,
                   [&soma] { return QStringLiteral("Subtotal: ") + Moeda(ValorOrc(soma, "SUBTOTAL")); });
    TextoCalculado(totais, 124, 1, largura - 124,
                   [&soma] { return QStringLiteral("Desc. R$: ") + Moeda(ValorOrc(soma, "DESCVALOR")); });
    TextoCalculado(totais, 0, 6, 120,
                   [s] { return QStringLiteral("Forma de Pagamento: ") + s("DescFormaPagto"); });
    TextoCalculado(totais, 122, 6, largura - 122,
                   [s] { return QStringLiteral("Frete: ") + s("TIPO_FRETE"); });
    MemoCalculado(totais, 0, 11, largura, [s] { return QStringLiteral("Obs: ") + s("OBS"); });
    Rotulo(totais, 0, 24, largura, QStringLiteral("____________________________________________"), false,
           Qt::AlignHCenter);
    Rotulo(totais, 0, 28, largura, textos.Assinatura, false, Qt::AlignHCenter);

    // The page number has a footer band of its own because the summary above does not appear on
    // every page.
    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    CampoPagina(rodape, largura - 30, 1);
    CampoUltimaPagina(rodape, largura - 12, 1, QStringLiteral("-"));
    return r;
}

} // namespace talvex::reports
