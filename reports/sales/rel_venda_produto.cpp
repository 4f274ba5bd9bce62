#include "reports/sales/rel_venda_produto.h"

#include "platform/base/format_settings.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/sales/periodo_relatorio.h"

#include <QHash>

namespace talvex::reports {

using namespace talvex::report;

namespace {

// A sum of a dataset the screen may have left closed: zero then, as for an empty or null sum.
Currency soma(const TDataSet* q, const char* nome) {
    if (!q || !q->Active() || q->IsEmpty())
        return Currency();
    return q->FieldByName(QString::fromLatin1(nome)).AsCurrency();
}

QString quantidade(Currency v) {
    return FormatFloat(QStringLiteral("0.00"), v.toDouble(), TFormatSettings::Brazil());
}

} // namespace

TfrmRelVendaProduto::TfrmRelVendaProduto(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelVendaProduto::Montar(const DadosVendaProduto& dados) {
    m_dados = dados;
    const DadosVendaProduto& d = m_dados;
    // Names the title and the service lines look up: customer, group, family, products' units and groups.
    const auto nome = [this](const char* sql, int codigo) {
        if (codigo <= 0)
            return QString();
        TDBQuery& q = NovaConsulta(QString::fromUtf8(sql));
        q.ParamByName(QStringLiteral("cod")).SetAsInteger(codigo);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    };
    const QString cliente = nome(R"(select "RAZAOSOC" from "CADCLI" where "CODCLI" = :cod)", d.CodCli);
    const QString grupo = nome(R"(select "DESCRICAO" from "CADGRUPO" where "CODGRUPO" = :cod)", d.CodGrupo);
    const QString familia =
        nome(R"(select "DESCRICAO" from "CADFAMILIA" where "CODFAMILIA" = :cod)", d.CodFamilia);
    TDBQuery& produtos =
        NovaConsulta(QStringLiteral(R"(select p."CODPROD", p."DESCRICAO", p."UNIDADE", )"
                                    R"(g."DESCRICAO" as "GRUPO" from "CADPROD" p )"
                                    R"(left join "CADGRUPO" g on g."CODGRUPO" = p."CODGRUPO")"));
    produtos.Open();
    auto cadastro = std::make_shared<QHash<int, QStringList>>();
    for (produtos.First(); !produtos.Eof(); produtos.Next())
        cadastro->insert(produtos.FieldByName(QStringLiteral("CODPROD")).AsInteger(),
                         {produtos.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                          produtos.FieldByName(QStringLiteral("UNIDADE")).AsString(),
                          produtos.FieldByName(QStringLiteral("GRUPO")).AsString()});

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Comissão"));
    m_relatorio = &r;
    r.OnBeforePrint = [this](Report&) {
        TotalSaidas = TotalServPC = TotalServ = TotalAcrescimoItens = Currency();
    };
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);

    QStringList linhasTitulo{QStringLiteral("Início ") + d.Inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                             QStringLiteral("  até ") + d.Fim.toString(QStringLiteral("dd/MM/yyyy"))};
    if (!cliente.isEmpty())
        linhasTitulo << QStringLiteral("Cliente: ") + cliente;
    if (!grupo.isEmpty())
        linhasTitulo << QStringLiteral("Grupo: ") + grupo;
    if (!familia.isEmpty())
        linhasTitulo << QStringLiteral("Família: ") + familia;
    if (!d.Cfops.isEmpty() || d.Monofasicos)
        linhasTitulo << QStringLiteral("CFOP(s): ") + d.Cfops.join(QStringLiteral(", ")) +
                            (d.Monofasicos ? QStringLiteral("  Somente Monofásicos") : QString());
    ReportBand* titulo = r.AddBand(BandType::btTitle, 16 + 5 * linhasTitulo.size());
    auto* t = titulo->AddLabel(0, 0, largura, 7, QStringLiteral("RELATÓRIO DE VENDAS POR PRODUTO"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoData(titulo, 0, 9);
    CampoHora(titulo, 45, 9, QString());
    for (int i = 0; i < linhasTitulo.size(); ++i)
        titulo->AddLabel(0, 14 + 5 * i, largura, 5, linhasTitulo[i]);

    struct Coluna {
        double x, w;
        const char *titulo, *campo;
        enum { Texto, Qtde, Valor } tipo;
    };
    // A list: its heading (printed even when the list stays closed) and one line per row.
    const auto lista =
        [&](const QString& cabecalho, const std::vector<Coluna>& colunas, TDataSet* dados,
            const std::function<QString(TDataSet&, const Coluna&)>& valor = {}) -> ReportBand* {
        ReportSubDetail* cab = r.AddSubDetail();
        ReportBand* bandaCab = cab->AddBand(BandType::btDetail, cabecalho.isEmpty() ? 7 : 12);
        const double y = cabecalho.isEmpty() ? 1 : 6;
        if (!cabecalho.isEmpty())
            bandaCab->AddLabel(0, 1, largura, 5, cabecalho)->Font = negrito;
        ReportSubDetail* sec = r.AddSubDetail();
        ReportBand* linha = sec->AddBand(BandType::btDetail, 5);
        for (const Coluna& c : colunas) {
            auto* l = bandaCab->AddLabel(c.x, y, c.w, 5, QString::fromUtf8(c.titulo));
            l->Font = negrito;
            ReportLabel* e = nullptr;
            if (valor && QByteArray(c.campo).startsWith('@')) {
                auto* calc = linha->AddLabel(c.x, 0, c.w, 5, QString());
                calc->OnBeforePrint = [dados, valor, c](QString& texto, bool&) { texto = valor(*dados, c); };
                e = calc;
            } else {
                auto* db = linha->AddDBText(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
                if (c.tipo == Coluna::Qtde)
                    db->DisplayMask = QStringLiteral("0.00");
                e = db;
            }
            if (c.tipo != Coluna::Texto)
                l->Alignment = e->Alignment = Qt::AlignRight | Qt::AlignTop;
        }
        if (dados && dados->Active()) {
            QStringList moeda;
            for (const Coluna& c : colunas)
                if (c.tipo == Coluna::Valor)
                    moeda << QString::fromLatin1(c.campo);
            sec->DataSource = &NovaFonte(*dados, moeda);
        } else {
            sec->Visible = false;
        }
        return linha;
    };
    // A totals band printed only when its sum is not zero.
    const auto totais = [&](double altura, const std::function<bool()>& imprime) {
        ReportBand* b = r.AddSubDetail()->AddBand(BandType::btDetail, altura);
        b->OnBeforePrint = [imprime](ReportBand&, bool& p) { p = imprime(); };
        return b;
    };
    const auto rotulo = [&](ReportBand* b, double x, double y, double w, std::function<QString()> texto) {
        auto* l = b->AddLabel(x, y, w, 5, QString());
        l->Font = negrito;
        l->OnBeforePrint = [texto](QString& t, bool&) { t = texto(); };
        return l;
    };
    const auto moedaDe = [](const TDataSet* q, const char* campo) { return Moeda(soma(q, campo)); };

    // The sales: single-phase products per document, or every product with its surcharges.
    if (d.Monofasicos) {
        lista(QStringLiteral("Saídas"),
              {{0, 18, "NFe", "NF", Coluna::Texto},
               {20, 18, "CFe", "N_CFE", Coluna::Texto},
               {40, 70, "Descrição do Produto", "DESC_ITEM", Coluna::Texto},
               {112, 20, "NCM", "NCM_ITEM", Coluna::Texto},
               {134, 18, "Qtde", "totalqtde", Coluna::Qtde},
               {154, 22, "Valor Unitário", "valorunit", Coluna::Valor},
               {178, largura - 178, "Valor Total", "valortotal", Coluna::Valor}},
              d.ItemVenda);
    } else {
        ReportBand* linha = lista(QStringLiteral("Saídas"),
                                  {{0, 18, "Código", "CODPROD", Coluna::Texto},
                                   {20, 86, "Descrição do Produto", "DESC_ITEM", Coluna::Texto},
                                   {108, 12, "Un.", "UNIDADE", Coluna::Texto},
                                   {122, 22, "Qtde Total", "totalqtde", Coluna::Qtde},
                                   {146, 26, "Vlr Unit. Média", "valorunit", Coluna::Valor},
                                   {174, largura - 174, "Valor Total", "valortotal", Coluna::Valor}},
                                  d.ItemVenda);
        linha->OnBeforePrint = [this, &d](ReportBand&, bool&) {
            TotalAcrescimoItens += d.ItemVenda->FieldByName(QStringLiteral("vacrescimo")).AsCurrency();
        };
    }
    ReportBand* bandaSaidas = totais(d.Monofasicos ? 7 : 13,
                                     [&d] { return soma(d.SomaComissao, "valortotalgeral") != Currency(); });
    rotulo(bandaSaidas, 0, 1, largura, [&d] {
        QString texto = QStringLiteral("Qtde Total: ") + quantidade(soma(d.SomaComissao, "totalqtdegeral")) +
                        QStringLiteral("  Valor Sub-Total: ") +
                        Moeda(soma(d.SomaComissao, "valortotalgeral"));
        if (!d.Monofasicos)
            texto += QStringLiteral("  Valor Frete: ") + Moeda(soma(d.SomaVendas, "vfrete")) +
                     QStringLiteral("  Valor Desp. Aces.: ") + Moeda(soma(d.SomaVendas, "vdespaces"));
        return texto;
    });
    if (!d.Monofasicos) {
        rotulo(bandaSaidas, 0, 7, largura, [this, &d] {
            return QStringLiteral("Valor Desconto: ") + Moeda(soma(d.SomaVendas, "vdesc")) +
                   QStringLiteral("  Valor Acréscimo: ") + Moeda(TotalAcrescimoItens) +
                   QStringLiteral("  Valor Total: ") + Moeda(soma(d.SomaVendas, "vtotal"));
        });
    }
    bandaSaidas->OnAfterPrint = [this, &d](ReportBand&) {
        TotalSaidas += d.Monofasicos ? soma(d.SomaComissao, "valortotalgeral") : soma(d.SomaVendas, "vtotal");
    };

    if (d.ConsumoMesas) {
        lista(QStringLiteral("CONSUMO DE MESAS"),
              {{0, 22, "Cód. Prod.", "CODPROD", Coluna::Texto},
               {24, 110, "Descrição do Produto", "DESCRICAO", Coluna::Texto},
               {136, 24, "Qtde Total", "totalqtde", Coluna::Qtde},
               {162, largura - 162, "Valor Total", "valortotal", Coluna::Valor}},
              d.Recepcao);
        ReportBand* b = totais(7, [] { return true; });
        rotulo(b, 136, 1, 24, [&d] {
            return quantidade(soma(d.SomaRecepcao, "totalqtde_recepcao"));
        })->Alignment = Qt::AlignRight | Qt::AlignTop;
        rotulo(b, 162, 1, largura - 162, [moedaDe, &d] {
            return moedaDe(d.SomaRecepcao, "totalvalor_recepcao");
        })->Alignment = Qt::AlignRight | Qt::AlignTop;
    }

    // Service orders: products with their group, then services; units and names from the products.
    const auto doCadastro = [cadastro](const char* campoCodigo, int posicao) {
        return [cadastro, campoCodigo, posicao](TDataSet& q, const Coluna&) {
            return cadastro->value(q.FieldByName(QString::fromLatin1(campoCodigo)).AsInteger())
                .value(posicao);
        };
    };
    const auto unitario = [](TDataSet& q) {
        const Currency qt = q.FieldByName(QStringLiteral("totalqtde")).AsCurrency();
        return Moeda(qt == Currency() ? Currency()
                                      : q.FieldByName(QStringLiteral("valortotal")).AsCurrency() / qt);
    };
    // A service list's totals, left out when zero; printed, they count in the summary.
    const auto totaisServico = [&](TDataSet* somaServ, Currency& acumulado) {
        ReportBand* b = totais(7, [somaServ] { return soma(somaServ, "valortotalgeral") != Currency(); });
        rotulo(b, 0, 1, largura, [somaServ] {
            return QStringLiteral("Qtde Total: ") + quantidade(soma(somaServ, "totalqtdegeral")) +
                   QStringLiteral("  Valor Total: ") + Moeda(soma(somaServ, "valortotalgeral"));
        });
        b->OnAfterPrint = [somaServ, &acumulado](ReportBand&) {
            acumulado += soma(somaServ, "valortotalgeral");
        };
    };
    const auto pecas = [=](TDataSet& q, const Coluna& c) {
        const QByteArray campo(c.campo);
        if (campo == "@un")
            return doCadastro("CODPROD", 1)(q, c);
        if (campo == "@grupo")
            return doCadastro("CODPROD", 2)(q, c);
        return unitario(q);
    };
    lista(QStringLiteral("Prestação de Serviços - PEÇAS"),
          {{0, 16, "Cód.", "CODPROD", Coluna::Texto},
           {18, 70, "Descrição do Produto", "DESCRICAO", Coluna::Texto},
           {90, 10, "Un.", "@un", Coluna::Texto},
           {102, 30, "Grupo", "@grupo", Coluna::Texto},
           {134, 18, "Qtde Total", "totalqtde", Coluna::Qtde},
           {154, 22, "Vlr Unit. Média", "@unit", Coluna::Valor},
           {178, largura - 178, "Valor Total", "valortotal", Coluna::Valor}},
          d.ServItem, pecas);
    totaisServico(d.SomaServ, TotalServPC);

    const auto servicos = [=](TDataSet& q, const Coluna& c) {
        const QByteArray campo(c.campo);
        if (campo == "@desc")
            return doCadastro("CODITEM", 0)(q, c);
        if (campo == "@un")
            return doCadastro("CODITEM", 1)(q, c);
        return unitario(q);
    };
    lista(QStringLiteral("Prestação de Serviços - SERVIÇOS"),
          {{0, 16, "Cód.", "CODITEM", Coluna::Texto},
           {18, 100, "Descrição do Produto", "@desc", Coluna::Texto},
           {120, 12, "Un.", "@un", Coluna::Texto},
           {134, 18, "Qtde Total", "totalqtde", Coluna::Qtde},
           {154, 22, "Vlr Unit. Média", "@unit", Coluna::Valor},
           {178, largura - 178, "Valor Total", "valortotal", Coluna::Valor}},
          d.Servicos, servicos);
    totaisServico(d.SomaServicos, TotalServ);

    ReportBand* resumo = r.AddBand(BandType::btSummary, 20);
    rotulo(resumo, 0, 2, largura,
           [this] { return QStringLiteral("Valor Total Saídas: ") + Moeda(TotalSaidas); });
    rotulo(resumo, 0, 8, largura, [this] {
        return QStringLiteral("Valor Total Serviços - PEÇAS: ") + Moeda(TotalServPC) +
               QStringLiteral("    Valor Total Serviços - SERVIÇOS: ") + Moeda(TotalServ);
    });
    rotulo(resumo, 0, 14, largura, [this, &d] {
        const Currency mesas = d.ConsumoMesas ? soma(d.SomaRecepcao, "totalvalor_recepcao") : Currency();
        return QStringLiteral("VALOR TOTAL GERAL: ") + Moeda(mesas + TotalSaidas + TotalServ + TotalServPC);
    });

    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
