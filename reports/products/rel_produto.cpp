/*
 * Builds the product printouts: the product list with its commission and marketing variants, the
 * price table and the price table by state. Each Montar creates a report over the caller's
 * dataset, adds its bands and attaches handlers that read the current row while printing, so the
 * dataset must stay open after Montar returns. In the first two classes rpColunas turns a table of
 * columns into captions and value labels, and a handler set afterwards replaces the default one.
 * Those labels are often addressed by position, so the order of a column table matters to the code
 * that follows it.
 */
#include "reports/products/rel_produto.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_logo.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/timbre.h"

#include <QHash>

namespace talvex::reports {

using namespace talvex::report;
using talvex::registers::OpcoesPrecosPorUF;
using talvex::registers::OpcoesRelatorioProduto;

namespace {

const TField* rpdCampo(const TDataSet& d, const QString& nome) {
    return d.FindField(nome);
}

// A missing field and a null one both read as 0, so use this only where 0 and "no value" may print
// the same or are told apart elsewhere.
double rpdNumero(const TDataSet& d, const char* nome) {
    const TField* f = rpdCampo(d, QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

QString rpdTexto(const TDataSet& d, const char* nome) {
    const TField* f = rpdCampo(d, QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

// One column: left edge, width, caption and field. The flag direita does more than align to the
// right: rpColunas then reads the field as a number and formats it.
struct ColunaProduto {
    double x, w;
    const char *titulo, *campo;
    bool direita;
};

// The caption and the line element of each column; a field the list lacks prints empty.
std::vector<ReportLabel*> rpColunas(ReportBand* cabecalho, ReportBand* linha,
                                    const std::vector<ColunaProduto>& cs, TDataSet& produtos,
                                    const QString& mascara = QString()) {
    // The labels are returned in the order of cs, one per column, so callers can replace the
    // handler of a column by its index.
    std::vector<ReportLabel*> linhas;
    for (const ColunaProduto& c : cs) {
        auto* l = cabecalho->AddLabel(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo));
        l->Font = ReportFont(QStringLiteral("Arial"), 8, true);
        l->Name = QString::fromUtf8(c.titulo);
        ReportLabel* d = nullptr;
        const QString campo = QString::fromLatin1(c.campo);
        // The description is a memo bound straight to its field. The other columns are unbound
        // labels filled by a handler, which also copes with a field the list lacks.
        if (QLatin1String(c.campo) == QLatin1String("DESCRICAO")) {
            auto* m = linha->Add<ReportDBMemo>(c.x, 0, c.w, 5);
            m->DataField = campo;
            d = m;
        } else {
            d = linha->AddLabel(c.x, 0, c.w, 5, QString());
            // With the mask "#,##0.00" a right-aligned 1234.5 prints as "1.234,50"; without a mask
            // it prints as "1234,5". Null prints empty, not as zero. The field name and the mask
            // are copied into the handler because the column table no longer exists when it runs.
            d->OnBeforePrint = [&produtos, campo, direita = c.direita, mascara](QString& texto, bool&) {
                const TField* f = produtos.FindField(campo);
                if (!f || f->IsNull())
                    texto.clear();
                else if (direita && !mascara.isEmpty())
                    texto = FormatFloat(mascara, f->AsFloat(), TFormatSettings::Brazil());
                else if (direita)
                    texto = FloatToStr(f->AsFloat(), TFormatSettings::Brazil());
                else
                    texto = f->AsString();
            };
        }
        // The value label carries the field name, which the price table uses to pick out its code
        // columns.
        d->Name = campo;
        d->Font = ReportFont(QStringLiteral("Arial"), 8);
        if (c.direita)
            l->Alignment = d->Alignment = Qt::AlignRight | Qt::AlignTop;
        linhas.push_back(d);
    }
    return linhas;
}

// The title goes in a page header, so it repeats on each page. A caller that passes rotulo
// receives the title label and can change its text during printing.
void rpCabecalho(Impresso& im, Report& r, const QString& titulo, ReportLabel** rotulo = nullptr) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* h = r.AddBand(BandType::btHeader, 14);
    auto* t = h->AddLabel(0, 0, largura, 7, titulo);
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    im.CampoData(h, 0, 8);
    im.CampoHora(h, 45, 8, QString());
    if (rotulo)
        *rotulo = t;
}

void rpRodapePaginas(Impresso& im, Report& r) {
    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    const double largura = r.Page.PrintableWidth();
    // The page-number field is switched to show the page together with the page count, and widened
    // to 50 so that it ends at the right edge.
    auto* p = im.CampoPagina(rodape, largura - 50, 1, QStringLiteral("Página: "));
    p->Width = 50;
    p->Info = SystemInfo::PageOfPages;
}

// Reads a whole lookup table into memory once, which spares a query per printed product. The table
// and key names are pasted into the SQL as identifiers, so pass only fixed names from the code.
QHash<int, QString> rpDescricoes(Impresso& im, const char* tabela, const char* chave) {
    QHash<int, QString> r;
    TDBQuery& q = im.NovaConsulta(QStringLiteral(R"(select "%1", "DESCRICAO" from "%2")")
                                      .arg(QString::fromLatin1(chave), QString::fromLatin1(tabela)));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r.insert(q.FieldByName(QString::fromLatin1(chave)).AsInteger(),
                 q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    return r;
}

} // namespace

// --- product list, marketing and commission tables -----------------------------------------------------

TFrmReportProduto::TFrmReportProduto(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini), m_empresaDados(empresa) {}

// The options select one of three layouts in a fixed order: commissions win over the marketing
// table, and the full list is what remains when neither is set.
Report& TFrmReportProduto::Montar(const OpcoesRelatorioProduto& o, TDataSet& produtos) {
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Produtos"));
    r.DataSource = &NovaFonte(produtos);
    const double largura = r.Page.PrintableWidth();
    ReportBand* cabecalho = nullptr;
    ReportBand* linha = nullptr;
    // Creates the two bands that rpColunas fills, so it has to be called before the columns are
    // added. The variables are declared outside because each layout uses them afterwards.
    const auto bandas = [&](const QString& titulo) {
        rpCabecalho(*this, r, titulo);
        cabecalho = r.AddBand(BandType::btColumnHeader, 6);
        linha = r.AddBand(BandType::btDetail, 5);
    };

    if (o.Comissoes) {
        bandas(QStringLiteral("Produtos - Comissões"));
        rpColunas(cabecalho, linha,
                  {{0, 20, "Código", "CODPROD", false},
                   {21, 100, "Descrição do Produto", "DESCRICAO", false},
                   {122, 25, "Vendedor", "PORCENTCOMISSAO", true},
                   {148, 25, "Subordinado", "P_COMISSAO_SUB", true},
                   {174, largura - 174, "Supervisor", "P_COMISSAO_SUP", true}},
                  produtos);
        rpRodapePaginas(*this, r);
        return r;
    }

    bandas(QStringLiteral("Produtos"));
    if (o.TabelaMarketing) {
        // Shared pointers keep the two maps alive for the handlers, which run after this function
        // has returned.
        auto grupos = std::make_shared<QHash<int, QString>>(rpDescricoes(*this, "CADGRUPO", "CODGRUPO"));
        auto marcas = std::make_shared<QHash<int, QString>>(rpDescricoes(*this, "CADFAMILIA", "CODFAMILIA"));
        auto cs = rpColunas(cabecalho, linha,
                            {{0, 110, "Descrição do Produto", "DESCRICAO", false},
                             {112, 44, "Grupo", "CODGRUPO", false},
                             {158, largura - 158, "Marca", "CODFAMILIA", false}},
                            produtos);
        // Replaces the group code with its description, and the next handler does the same for the
        // brand. A code that is not in the map prints empty; a null code is looked up as 0.
        cs[1]->OnBeforePrint = [&produtos, grupos](QString& t, bool&) {
            t = grupos->value(int(rpdNumero(produtos, "CODGRUPO")));
        };
        cs[2]->OnBeforePrint = [&produtos, marcas](QString& t, bool&) {
            t = marcas->value(int(rpdNumero(produtos, "CODFAMILIA")));
        };
        TingirLinhas(linha, r);
        rpRodapePaginas(*this, r);
        return r;
    }

    // These four come first in each variant of the list, so the handlers below can rely on cs[0],
    // cs[2] and cs[3].
    std::vector<ColunaProduto> colunas = {{0, 18, "Código", "CODPROD", false},
                                          {19, 79, "Descrição do Produto", "DESCRICAO", false},
                                          {99, 17, "Vl. Venda V.", "VALORF", true},
                                          {117, 17, "Vl. Venda P.", "VALORFV", true}};
    // The cost column must be the first one added, because its handler expects it at cs[4].
    // Leaving out cost or stock keeps the other columns where they are and only leaves a gap.
    if (!o.OcultarCustos)
        colunas.push_back({135, 17, "Vl. Custo M.", "VALOR_CUSTO_MEDIO", true});
    if (!o.OcultarEstoque) {
        colunas.push_back({153, 15, "Estoque", "ESTOQUE", true});
        colunas.push_back({169, 15, "Est. Min.", "ESTOQUEMIN", true});
    }
    colunas.push_back({185, largura - 185, "Est. Cont", "ESTOQUE_CONT", true});
    auto cs = rpColunas(cabecalho, linha, colunas, produtos);
    // A closed or empty company dataset, a missing field and a null value all count as the option
    // being off.
    const TField* opcao = m_empresaDados.Active() && !m_empresaDados.IsEmpty()
                              ? m_empresaDados.FindField(QStringLiteral("OPCAO_CODIGO_REFERENCIA_FORNECEDOR"))
                              : nullptr;
    const bool referencia = opcao && !opcao->IsNull() && opcao->AsBoolean();
    // With the option on, a supplier reference such as "AB-12" prints in place of the product
    // code. A reference that is missing or only blanks falls back to CODPROD, so the column does
    // not go empty for such products.
    cs[0]->OnBeforePrint = [&produtos, referencia](QString& t, bool&) {
        const QString ref = rpdTexto(produtos, "REF_CODFORN").trimmed();
        t = referencia && !ref.isEmpty() ? ref : rpdTexto(produtos, "CODPROD");
    };
    // Returns a handler for one price field. It keeps the bare pointer, so pass only string
    // literals. Unlike the default handler it prints a null price as 0,00.
    const auto moeda = [&produtos](const char* campo) {
        return [&produtos, campo](QString& t, bool&) {
            t = FormatFloat(QStringLiteral("#,##0.00"), rpdNumero(produtos, campo),
                            TFormatSettings::Brazil());
        };
    };
    cs[2]->OnBeforePrint = moeda("VALORF");
    cs[3]->OnBeforePrint = moeda("VALORFV");
    if (!o.OcultarCustos)
        cs[4]->OnBeforePrint = [&produtos](QString& t, bool&) {
            // A mean cost of zero or less, or none at all, prints empty. This mask has no
            // thousands points: 1234.5 gives "1234,50".
            const double custo = rpdNumero(produtos, "VALOR_CUSTO_MEDIO");
            t = custo > 0 ? FormatFloat(QStringLiteral("0.00"), custo, TFormatSettings::Brazil()) : QString();
        };
    TingirLinhas(linha, r);

    if (o.EstoqueLocalidade)
        estoquePorLocalidade(r, *linha, produtos);
    rpRodapePaginas(*this, r);
    return r;
}

// Under each product, its stock at its first location, when there is any.
void TFrmReportProduto::estoquePorLocalidade(Report& r, ReportBand& linha, TDataSet& produtos) {
    const double largura = r.Page.PrintableWidth();
    // The query is created once and run again for each product, so this option costs one query per
    // printed row. Ordering by location name and then by row id makes limit 1 pick the same
    // location each time.
    TDBQuery& local = NovaConsulta(QStringLiteral(
        R"(select el."DESCRICAO_LOCALIDADE", ep."QTDE" from "ESTOQUE_PRODUTO" ep )"
        R"(join "ESTOQUE_LOCALIDADE" el on el."ID_ESTOQUE_LOCALIDADE" = ep."ID_ESTOQUE_LOCALIDADE" )"
        R"(where ep."ID_PRODUTO" = :produto order by el."DESCRICAO_LOCALIDADE", ep."ID_ESTOQUE_PRODUTO" limit 1)"));
    ReportBand* estoque = linha.AddChild(5);
    auto* texto = estoque->AddLabel(19, 0, largura - 19, 5, QString());
    texto->Font = ReportFont(QStringLiteral("Arial"), 8);
    estoque->OnBeforePrint = [&r, &produtos, &local, texto](ReportBand& b, bool& imprime) {
        // The query has to be closed, given the new product code and opened again for each row;
        // left open, it would still hold the location of the previous product.
        local.Close();
        local.ParamByName(QStringLiteral("produto")).SetAsInteger(int(rpdNumero(produtos, "CODPROD")));
        local.Open();
        const TField& q = local.FieldByName(QStringLiteral("QTDE"));
        // The band is skipped when the product has no location row or its quantity is null or
        // zero. A negative quantity does print.
        imprime = !local.IsEmpty() && !q.IsNull() && q.AsFloat() != 0;
        texto->Caption = QStringLiteral("Estoque Localidade: ") +
                         local.FieldByName(QStringLiteral("DESCRICAO_LOCALIDADE")).AsString() +
                         QStringLiteral("  Qtde: ") + FloatToStr(q.AsFloat(), TFormatSettings::Brazil());
        // The colour comes from the record number of the product being printed, so the band
        // follows its own product's row and not the count of printed bands.
        b.Background = TintaDaLinha(r.DataSource->RecNo());
    };
}

// --- price table ---------------------------------------------------------------------------------------

TFrmReportProdutoTabelaPrecos::TFrmReportProdutoTabelaPrecos(TDBConnection& conexao, const TDataSet& empresa,
                                                             TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// The two flags are independent. Both set give two lists in a chain, the ST table first; one set
// gives that list alone; neither gives the short list with the cash price.
Report& TFrmReportProdutoTabelaPrecos::Montar(bool semST, bool prazo, TDataSet& produtos) {
    // The column tables are filled before a report exists that could be asked for its printable
    // width, so the width is a constant here. It has to fit the page the reports use.
    const double largura = 200;
    std::vector<std::vector<ColunaProduto>> conjuntos;
    if (semST)
        conjuntos.push_back({{0, 12, "Código", "CODPROD", false},
                             {13, 48, "Descrição do Produto", "DESCRICAO", false},
                             {62, 12, "Unidade", "vUnidade", true},
                             {75, 24, "Código Barras", "COD_BARRA_VENDA", false},
                             {100, 14, "NCM", "NCM", false},
                             {115, 16, "Fardo Vista", "VALORF", true},
                             {132, 16, "Fardo Prazo", "VALORFV", true},
                             {149, 16, "Vl. Sem ST", "vSemST", true},
                             {166, largura - 166, "Vl. Diferença ST", "vDiferencaST", true}});
    if (prazo)
        conjuntos.push_back({{0, 80, "Descrição do Produto", "DESCRICAO", false},
                             {81, 20, "Unidade", "vUnidade", true},
                             {102, 34, "Código Barras", "COD_BARRA_VENDA", false},
                             {137, 20, "NCM", "NCM", false},
                             {158, 20, "Fardo Vista", "VALORF", true},
                             {179, largura - 179, "Fardo Prazo", "VALORFV", true}});
    if (!semST && !prazo)
        conjuntos.push_back({{0, 90, "Descrição do Produto", "DESCRICAO", false},
                             {91, 22, "Unidade", "vUnidade", true},
                             {114, 36, "Código Barras", "COD_BARRA_VENDA", false},
                             {151, 22, "NCM", "NCM", false},
                             {174, largura - 174, "Fardo Vista", "VALORF", true}});

    // One pass over the whole list per set, printed one after the other.
    Report* primeiro = nullptr;
    Report* anterior = nullptr;
    // Read once here and copied into the page handlers, which need it for the logo search each
    // time a page starts.
    const QString cnpj = Empresa().CPF;
    for (size_t i = 0; i < conjuntos.size(); ++i) {
        // The reports of a chain share one dataset and so its current row, which means they can
        // only run one after the other.
        Report& r = NovoRelatorio(QStringLiteral("Relatório de Produtos"));
        r.DataSource = &NovaFonte(produtos);
        ReportLabel* titulo = nullptr;
        rpCabecalho(*this, r, QStringLiteral("Tabela de Preços"), &titulo);
        // The header band is the last one added by rpCabecalho, which is why back() finds it. A
        // band added between these two lines would receive the logo and the handler in its place.
        ReportBand* cabecalhoPagina = r.Bands().back().get();
        auto* logo = cabecalhoPagina->Add<ReportImage>(0, 0, 30, 13);
        // The title follows the product being printed when each page starts; the logo is read each time.
        cabecalhoPagina->OnBeforePrint = [this, &produtos, titulo, logo, cnpj](ReportBand&, bool&) {
            // A class "Bebidas" gives "Tabela de Preços - Bebidas". If the field is missing or
            // blank the plain title is set again, so the class of an earlier page does not linger.
            const QString classe = rpdTexto(produtos, "DescClasse").trimmed();
            titulo->Caption = classe.isEmpty() ? QStringLiteral("Tabela de Preços")
                                               : QStringLiteral("Tabela de Preços - ") + classe;
            logo->Picture = CarregarImagem(ProcurarLogo(Ini(), GrupoLogo::SoDigitos, cnpj));
        };
        ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
        ReportBand* linha = r.AddBand(BandType::btDetail, 5);
        // The mask is meant for the right-aligned columns. The three code columns print their
        // stored text: 1234 stays 1234 and does not become 1.234,00.
        for (ReportLabel* l : rpColunas(cabecalho, linha, conjuntos[i], produtos, QStringLiteral("#,##0.00")))
            if (l->Name == QLatin1String("NCM") || l->Name == QLatin1String("COD_BARRA_VENDA") ||
                l->Name == QLatin1String("CODPROD"))
                l->OnBeforePrint = [&produtos, campo = l->Name](QString& t, bool&) {
                    const TField* f = produtos.FindField(campo);
                    t = f ? f->AsString() : QString();
                };
        // Only the ST table is shaded, and it is the first set whenever semST is true. The other
        // lists print without shading.
        if (semST && i == 0)
            TingirLinhas(linha, r);
        rpRodapePaginas(*this, r);
        // Each report points to the next, and only the first is returned; whoever prints it
        // reaches the others through NextReport.
        if (anterior)
            anterior->NextReport = &r;
        else
            primeiro = &r;
        anterior = &r;
    }
    // Each combination of the two flags adds at least one set, so the loop has run and the pointer
    // is set. A new condition on the sets must keep that true.
    return *primeiro;
}

// --- price table by state ------------------------------------------------------------------------------

TFrmReportProdutoL1::TFrmReportProdutoL1(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// The two resale columns read the fields named in the options, while the two consumption columns
// are fixed. Captions, positions and visibility are settled here; the price texts are made while
// each row prints.
Report& TFrmReportProdutoL1::Montar(const OpcoesPrecosPorUF& o, TDataSet& produtos) {
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Produtos"));
    r.DataSource = &NovaFonte(produtos);
    const double largura = r.Page.PrintableWidth();
    ReportBand* titulo = r.AddBand(BandType::btTitle, 14);
    auto* t = titulo->AddLabel(0, 0, largura, 7, QStringLiteral("* * * VESMAR - TABELA DE PREÇOS * * *"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoData(titulo, 0, 8);
    CampoHora(titulo, 45, 8, QString());
    titulo->AddLabel(largura - 30, 8, 30, 5, QStringLiteral("UF: ") + o.UF);

    // The caption is also the key looked up in ColunasOcultas, so changing one here without
    // changing it there would make a hidden column reappear. The flag promocional marks the prices
    // that print only for products flagged for them.
    const struct {
        const char* titulo;
        QString campo;
        bool promocional;
    } precos[] = {{"Vl. Revenda", o.CampoRevenda, false},
                  {"Vl. Rev. Prom.", o.CampoRevProm, true},
                  {"Vl. Consumo", QStringLiteral("VALOR_CONS"), false},
                  {"Vl. Cons. Prom.", QStringLiteral("VALOR_CONS_P"), true}};
    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true),
                normal = ReportFont(QStringLiteral("Arial"), 8);
    cabecalho->AddLabel(0, 0, 18, 5, QStringLiteral("Código"))->Font = negrito;
    cabecalho->AddLabel(19, 0, 85, 5, QStringLiteral("Descrição do Produto"))->Font = negrito;
    linha->AddDBText(0, 0, 18, 5, QStringLiteral("CODPROD"))->Font = normal;
    auto* d = linha->Add<ReportDBMemo>(19, 0, 85, 5);
    d->DataField = QStringLiteral("DESCRICAO");
    d->Font = normal;
    double x = 105;
    // The four price columns share equally what is left after the description: with a width of
    // 200, (200 - 105) / 4 = 23.75 each, of which 1 is left free as a gap.
    const double w = (largura - x) / 4;
    for (const auto& p : precos) {
        const QString nome = QString::fromUtf8(p.titulo);
        // A column hidden by the state or its box stays empty, even where the product's flag would show it.
        const bool visivel = !o.ColunasOcultas.contains(nome);
        auto* c = cabecalho->AddLabel(x, 0, w - 1, 5, nome);
        c->Font = negrito;
        c->Alignment = Qt::AlignRight | Qt::AlignTop;
        c->Visible = visivel;
        auto* v = linha->AddLabel(x, 0, w - 1, 5, QString());
        v->Font = normal;
        v->Alignment = Qt::AlignRight | Qt::AlignTop;
        v->Visible = visivel;
        // The field name and the flag are copied into the handler, since the table of prices is
        // local to this function and gone by the time rows print.
        v->OnBeforePrint = [&produtos, campo = p.campo, promocional = p.promocional](QString& texto,
                                                                                     bool& imprime) {
            const TField* f = produtos.FindField(campo);
            // The name may come from the options, so a wrong one stops the printing with a
            // message. Passed over silently, it would look like products without a price.
            if (!f)
                throw ERUVeException(QStringLiteral("A lista de produtos não tem a coluna %1.").arg(campo));
            // A missing or null flag counts as off and suppresses the promotional price for that
            // product. The ordinary prices do not look at the flag.
            if (promocional) {
                const TField* flag = produtos.FindField(QStringLiteral("IMPORTA_VALOR_2_3"));
                imprime = flag && !flag->IsNull() && flag->AsBoolean();
            }
            // A null price prints empty, while a price of 0 prints as an amount.
            texto = f->IsNull() ? QString() : Moeda(Currency(f->AsFloat()));
        };
        // The position advances for hidden columns too, so the visible ones keep their place
        // whatever the state hides.
        x += w;
    }
    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
