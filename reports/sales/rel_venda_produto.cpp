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

// A bold text the layout computes as the band prints.
ReportLabel* rotuloVendaProduto(ReportBand* b, double x, double y, double w, std::function<QString()> texto) {
    auto* l = b->AddLabel(x, y, w, 5, QString());
    l->Font = ReportFont(QStringLiteral("Arial"), 9, true);
    l->OnBeforePrint = [texto](QString& t, bool&) { t = texto(); };
    return l;
}

// The lists' columns; a width of 0 reaches the right edge. A field starting with "@" is computed.
const TfrmRelVendaProduto::Coluna kMonofasicos[] = {
    {0, 18, "NFe", "NF", TfrmRelVendaProduto::Coluna::Texto},
    {20, 18, "CFe", "N_CFE", TfrmRelVendaProduto::Coluna::Texto},
    {40, 70, "Descrição do Produto", "DESC_ITEM", TfrmRelVendaProduto::Coluna::Texto},
    {112, 20, "NCM", "NCM_ITEM", TfrmRelVendaProduto::Coluna::Texto},
    {134, 18, "Qtde", "totalqtde", TfrmRelVendaProduto::Coluna::Qtde},
    {154, 22, "Valor Unitário", "valorunit", TfrmRelVendaProduto::Coluna::Valor},
    {178, 0, "Valor Total", "valortotal", TfrmRelVendaProduto::Coluna::Valor}};
const TfrmRelVendaProduto::Coluna kSaidas[] = {
    {0, 18, "Código", "CODPROD", TfrmRelVendaProduto::Coluna::Texto},
    {20, 86, "Descrição do Produto", "DESC_ITEM", TfrmRelVendaProduto::Coluna::Texto},
    {108, 12, "Un.", "UNIDADE", TfrmRelVendaProduto::Coluna::Texto},
    {122, 22, "Qtde Total", "totalqtde", TfrmRelVendaProduto::Coluna::Qtde},
    {146, 26, "Vlr Unit. Média", "valorunit", TfrmRelVendaProduto::Coluna::Valor},
    {174, 0, "Valor Total", "valortotal", TfrmRelVendaProduto::Coluna::Valor}};
const TfrmRelVendaProduto::Coluna kMesas[] = {
    {0, 22, "Cód. Prod.", "CODPROD", TfrmRelVendaProduto::Coluna::Texto},
    {24, 110, "Descrição do Produto", "DESCRICAO", TfrmRelVendaProduto::Coluna::Texto},
    {136, 24, "Qtde Total", "totalqtde", TfrmRelVendaProduto::Coluna::Qtde},
    {162, 0, "Valor Total", "valortotal", TfrmRelVendaProduto::Coluna::Valor}};
const TfrmRelVendaProduto::Coluna kPecas[] = {
    {0, 16, "Cód.", "CODPROD", TfrmRelVendaProduto::Coluna::Texto},
    {18, 70, "Descrição do Produto", "DESCRICAO", TfrmRelVendaProduto::Coluna::Texto},
    {90, 10, "Un.", "@un", TfrmRelVendaProduto::Coluna::Texto},
    {102, 30, "Grupo", "@grupo", TfrmRelVendaProduto::Coluna::Texto},
    {134, 18, "Qtde Total", "totalqtde", TfrmRelVendaProduto::Coluna::Qtde},
    {154, 22, "Vlr Unit. Média", "@unit", TfrmRelVendaProduto::Coluna::Valor},
    {178, 0, "Valor Total", "valortotal", TfrmRelVendaProduto::Coluna::Valor}};
const TfrmRelVendaProduto::Coluna kServicos[] = {
    {0, 16, "Cód.", "CODITEM", TfrmRelVendaProduto::Coluna::Texto},
    {18, 100, "Descrição do Produto", "@desc", TfrmRelVendaProduto::Coluna::Texto},
    {120, 12, "Un.", "@un", TfrmRelVendaProduto::Coluna::Texto},
    {134, 18, "Qtde Total", "totalqtde", TfrmRelVendaProduto::Coluna::Qtde},
    {154, 22, "Vlr Unit. Média", "@unit", TfrmRelVendaProduto::Coluna::Valor},
    {178, 0, "Valor Total", "valortotal", TfrmRelVendaProduto::Coluna::Valor}};

QString unitarioVendaProduto(TDataSet& q) {
    const Currency qt = q.FieldByName(QStringLiteral("totalqtde")).AsCurrency();
    return Moeda(qt == Currency() ? Currency()
                                  : q.FieldByName(QStringLiteral("valortotal")).AsCurrency() / qt);
}

} // namespace

TfrmRelVendaProduto::TfrmRelVendaProduto(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

QString TfrmRelVendaProduto::nome(const char* sql, int codigo) {
    if (codigo <= 0)
        return QString();
    TDBQuery& q = NovaConsulta(QString::fromUtf8(sql));
    q.ParamByName(QStringLiteral("cod")).SetAsInteger(codigo);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

Report& TfrmRelVendaProduto::Montar(const DadosVendaProduto& dados) {
    m_dados = dados;
    const DadosVendaProduto& d = m_dados;
    // Names the title and the service lines look up: customer, group, family, products' units and groups.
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
    montarTitulo(r, cliente, grupo, familia);
    montarSaidas();
    if (d.ConsumoMesas)
        montarMesas();
    montarServicos(cadastro);
    montarResumo();
    const double largura = r.Page.PrintableWidth();
    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

void TfrmRelVendaProduto::montarTitulo(Report& r, const QString& cliente, const QString& grupo,
                                       const QString& familia) {
    const DadosVendaProduto& d = m_dados;
    const double largura = r.Page.PrintableWidth();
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
}

ReportBand* TfrmRelVendaProduto::lista(const QString& cabecalho, std::span<const Coluna> colunas,
                                       TDataSet* dados,
                                       const std::function<QString(TDataSet&, const Coluna&)>& valor) {
    // Its heading prints even when the list stays closed; then one line per row.
    Report& r = *m_relatorio;
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    ReportSubDetail* cab = r.AddSubDetail();
    ReportBand* bandaCab = cab->AddBand(BandType::btDetail, cabecalho.isEmpty() ? 7 : 12);
    const double y = cabecalho.isEmpty() ? 1 : 6;
    if (!cabecalho.isEmpty())
        bandaCab->AddLabel(0, 1, largura, 5, cabecalho)->Font = negrito;
    ReportSubDetail* sec = r.AddSubDetail();
    ReportBand* linha = sec->AddBand(BandType::btDetail, 5);
    for (const Coluna& c : colunas) {
        const double w = c.w > 0 ? c.w : largura - c.x;
        auto* l = bandaCab->AddLabel(c.x, y, w, 5, QString::fromUtf8(c.titulo));
        l->Font = negrito;
        ReportLabel* e = nullptr;
        if (valor && QByteArray(c.campo).startsWith('@')) {
            auto* calc = linha->AddLabel(c.x, 0, w, 5, QString());
            calc->OnBeforePrint = [dados, valor, c](QString& texto, bool&) { texto = valor(*dados, c); };
            e = calc;
        } else {
            auto* db = linha->AddDBText(c.x, 0, w, 5, QString::fromLatin1(c.campo));
            if (c.tipo == TfrmRelVendaProduto::Coluna::Qtde)
                db->DisplayMask = QStringLiteral("0.00");
            e = db;
        }
        if (c.tipo != TfrmRelVendaProduto::Coluna::Texto)
            l->Alignment = e->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
    if (dados && dados->Active()) {
        QStringList moeda;
        for (const Coluna& c : colunas)
            if (c.tipo == TfrmRelVendaProduto::Coluna::Valor)
                moeda << QString::fromLatin1(c.campo);
        sec->DataSource = &NovaFonte(*dados, moeda);
    } else {
        sec->Visible = false;
    }
    return linha;
}

ReportBand* TfrmRelVendaProduto::totais(double altura, const std::function<bool()>& imprime) {
    // Printed only when its sum is not zero.
    ReportBand* b = m_relatorio->AddSubDetail()->AddBand(BandType::btDetail, altura);
    b->OnBeforePrint = [imprime](ReportBand&, bool& p) { p = imprime(); };
    return b;
}

void TfrmRelVendaProduto::montarSaidas() {
    // The sales: single-phase products per document, or every product with its surcharges.
    const DadosVendaProduto& d = m_dados;
    const double largura = m_relatorio->Page.PrintableWidth();
    if (d.Monofasicos) {
        lista(QStringLiteral("Saídas"), kMonofasicos, d.ItemVenda);
    } else {
        ReportBand* linha = lista(QStringLiteral("Saídas"), kSaidas, d.ItemVenda);
        linha->OnBeforePrint = [this, &d](ReportBand&, bool&) {
            TotalAcrescimoItens += d.ItemVenda->FieldByName(QStringLiteral("vacrescimo")).AsCurrency();
        };
    }
    ReportBand* bandaSaidas = totais(d.Monofasicos ? 7 : 13,
                                     [&d] { return soma(d.SomaComissao, "valortotalgeral") != Currency(); });
    rotuloVendaProduto(bandaSaidas, 0, 1, largura, [&d] {
        QString texto = QStringLiteral("Qtde Total: ") + quantidade(soma(d.SomaComissao, "totalqtdegeral")) +
                        QStringLiteral("  Valor Sub-Total: ") +
                        Moeda(soma(d.SomaComissao, "valortotalgeral"));
        if (!d.Monofasicos)
            texto += QStringLiteral("  Valor Frete: ") + Moeda(soma(d.SomaVendas, "vfrete")) +
                     QStringLiteral("  Valor Desp. Aces.: ") + Moeda(soma(d.SomaVendas, "vdespaces"));
        return texto;
    });
    if (!d.Monofasicos) {
        rotuloVendaProduto(bandaSaidas, 0, 7, largura, [this, &d] {
            return QStringLiteral("Valor Desconto: ") + Moeda(soma(d.SomaVendas, "vdesc")) +
                   QStringLiteral("  Valor Acréscimo: ") + Moeda(TotalAcrescimoItens) +
                   QStringLiteral("  Valor Total: ") + Moeda(soma(d.SomaVendas, "vtotal"));
        });
    }
    bandaSaidas->OnAfterPrint = [this, &d](ReportBand&) {
        TotalSaidas += d.Monofasicos ? soma(d.SomaComissao, "valortotalgeral") : soma(d.SomaVendas, "vtotal");
    };
}

void TfrmRelVendaProduto::montarMesas() {
    const DadosVendaProduto& d = m_dados;
    const double largura = m_relatorio->Page.PrintableWidth();
    lista(QStringLiteral("CONSUMO DE MESAS"), kMesas, d.Recepcao);
    ReportBand* b = totais(7, [] { return true; });
    rotuloVendaProduto(b, 136, 1, 24, [&d] {
        return quantidade(soma(d.SomaRecepcao, "totalqtde_recepcao"));
    })->Alignment = Qt::AlignRight | Qt::AlignTop;
    rotuloVendaProduto(b, 162, 1, largura - 162, [&d] {
        return Moeda(soma(d.SomaRecepcao, "totalvalor_recepcao"));
    })->Alignment = Qt::AlignRight | Qt::AlignTop;
}

void TfrmRelVendaProduto::montarServicos(const std::shared_ptr<QHash<int, QStringList>>& cadastro) {
    // Service orders: products with their group, then services; units and names from the products.
    const DadosVendaProduto& d = m_dados;
    const double largura = m_relatorio->Page.PrintableWidth();
    const auto doCadastro = [cadastro](TDataSet& q, const char* campoCodigo, int posicao) {
        return cadastro->value(q.FieldByName(QString::fromLatin1(campoCodigo)).AsInteger()).value(posicao);
    };
    // A service list's totals, left out when zero; printed, they count in the summary.
    const auto totaisServico = [&](TDataSet* somaServ, Currency& acumulado) {
        ReportBand* b = totais(7, [somaServ] { return soma(somaServ, "valortotalgeral") != Currency(); });
        rotuloVendaProduto(b, 0, 1, largura, [somaServ] {
            return QStringLiteral("Qtde Total: ") + quantidade(soma(somaServ, "totalqtdegeral")) +
                   QStringLiteral("  Valor Total: ") + Moeda(soma(somaServ, "valortotalgeral"));
        });
        b->OnAfterPrint = [somaServ, &acumulado](ReportBand&) {
            acumulado += soma(somaServ, "valortotalgeral");
        };
    };
    lista(QStringLiteral("Prestação de Serviços - PEÇAS"), kPecas, d.ServItem,
          [doCadastro](TDataSet& q, const Coluna& c) {
              const QByteArray campo(c.campo);
              if (campo == "@un")
                  return doCadastro(q, "CODPROD", 1);
              if (campo == "@grupo")
                  return doCadastro(q, "CODPROD", 2);
              return unitarioVendaProduto(q);
          });
    totaisServico(d.SomaServ, TotalServPC);
    lista(QStringLiteral("Prestação de Serviços - SERVIÇOS"), kServicos, d.Servicos,
          [doCadastro](TDataSet& q, const Coluna& c) {
              const QByteArray campo(c.campo);
              if (campo == "@desc")
                  return doCadastro(q, "CODITEM", 0);
              if (campo == "@un")
                  return doCadastro(q, "CODITEM", 1);
              return unitarioVendaProduto(q);
          });
    totaisServico(d.SomaServicos, TotalServ);
}

void TfrmRelVendaProduto::montarResumo() {
    const DadosVendaProduto& d = m_dados;
    const double largura = m_relatorio->Page.PrintableWidth();
    ReportBand* resumo = m_relatorio->AddBand(BandType::btSummary, 20);
    rotuloVendaProduto(resumo, 0, 2, largura,
                       [this] { return QStringLiteral("Valor Total Saídas: ") + Moeda(TotalSaidas); });
    rotuloVendaProduto(resumo, 0, 8, largura, [this] {
        return QStringLiteral("Valor Total Serviços - PEÇAS: ") + Moeda(TotalServPC) +
               QStringLiteral("    Valor Total Serviços - SERVIÇOS: ") + Moeda(TotalServ);
    });
    rotuloVendaProduto(resumo, 0, 14, largura, [this, &d] {
        const Currency mesas = d.ConsumoMesas ? soma(d.SomaRecepcao, "totalvalor_recepcao") : Currency();
        return QStringLiteral("VALOR TOTAL GERAL: ") + Moeda(mesas + TotalSaidas + TotalServ + TotalServPC);
    });
}

} // namespace talvex::reports
