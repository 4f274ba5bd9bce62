/*
 * Builds the printout of service orders, with sale or rental columns, and the two-copy return
 * document. Montar picks one of two builders, which create the queries, add the bands and attach
 * functions to their labels; those functions fetch the field values later, while the report
 * prints. The letterhead band of each order or copy opens the queries for that order, so it must
 * stay ahead of the bands that read them. In the order layout the same step also fills a shared
 * EstadoOrdem, from which later bands choose their columns and totals.
 */
#include "reports/services/rel_serv2.h"

#include "data/opcoes_empresa.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"
#include "reports/finance/recibo_layout.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/os_comum.h"

#include <QHash>
#include <memory>

namespace talvex::reports {

using namespace talvex::report;

namespace {

// Compared with TIPO_OS as an exact match, accents and capitals included; an order with other text
// there is laid out as a sale.
const QString kLocacao = QStringLiteral("LOCAÇÃO");

// What one order of the run holds while its bands print.
struct EstadoOrdem {
    // Refilled each time an order is opened. The band functions share it through a shared_ptr, so
    // they see the current order's values although they were created before any order was opened.
    bool locacao = false, temServicos = false;
    int ultimaParcela = 0;
};

// One table column: x and w place both the title and the value, and valor is called for each
// printed row. Tables give their last column the rest of the width, as in "largura - 170" for a
// column that starts at 170.
struct Col {
    double x, w;
    const char* titulo;
    std::function<QString()> valor;
    Qt::Alignment a = Qt::AlignLeft;
};

// Puts each title on the header band and its value on the row band at the same x and width, so the
// two stay aligned. A fonte of 0 leaves the labels' font as it is.
void colunas(ReportBand* cab, double topo, ReportBand* linha, const std::vector<Col>& cs, double fonte = 0) {
    for (const Col& c : cs) {
        auto* t = Rotulo(cab, c.x, topo, c.w, QString::fromUtf8(c.titulo), true, c.a);
        // The column kind is chosen by its title: these two texts get a memo, which is not given
        // the column's alignment, and the rest get a plain calculated label. Renaming such a title
        // in a table without changing it here turns its memo into a plain label.
        ReportLabel* v = QLatin1String(c.titulo) == QLatin1String("Produtos") ||
                                 QLatin1String(c.titulo) == QLatin1String("Descrição do Serviço")
                             ? MemoCalc(linha, c.x, 0, c.w, c.valor)
                             : Calc(linha, c.x, 0, c.w, c.valor, false, c.a);
        if (fonte > 0) {
            t->Font.setPointSizeF(fonte);
            v->Font.setPointSizeF(fonte);
        }
    }
}

// The bands the order and its return document share, on a section, over the order row.
struct BandasDaOrdem {
    // Lives on the stack of the builder that uses it and is gone when the report prints. Functions
    // given to labels must therefore not capture this; the methods copy what they need into locals
    // first.
    Impresso& impresso;
    ReportSection& sec;
    TDBQuery& os;
    double largura;
    bool daTela;

    QString txt(const char* campo) const { return Txt(os, campo); }

    void linhaOs() {
        ReportBand* b = sec.AddBand(BandType::btDetail, 6);
        b->Borders.Top = b->Borders.Bottom = true;
        // The pointer is copied into the functions below, so they depend on the query and not on
        // this object.
        TDBQuery* o = &os;
        Calc(
            b, 0, 0.8, 36, [o] { return QStringLiteral("OS - N°: ") + Txt(*o, "CODSERV"); }, true);
        Calc(b, 38, 0.8, 40, [o] { return QStringLiteral("Status: ") + Txt(*o, "STATUS"); });
        Calc(b, 80, 0.8, 36, [o] { return QStringLiteral("Emissão: ") + Dia(*o, "DATAEMISSAO"); });
        Calc(b, 118, 0.8, 46, [o] { return QStringLiteral("Prev. Entrega: ") + Dia(*o, "DATAPREVENTREGA"); });
        impresso.CampoHora(b, 166, 0.8);
    }
    // The customer; the street line only from the order screen, which fills it.
    void cliente(bool titulo) {
        // With the title, every line moves down by 4.5: the customer line goes from 0.5 to 5 and
        // the band grows from 14.5 to 19. Without it, the band has a top border instead.
        const double y = titulo ? 4.5 : 0;
        ReportBand* b = sec.AddBand(BandType::btDetail, 14.5 + y);
        b->Borders.Top = !titulo;
        if (titulo)
            Rotulo(b, 0, 0.5, largura, QStringLiteral("Dados do Cliente"), true);
        TDBQuery* o = &os;
        // Makes the function for one captioned field. It keeps the two character pointers
        // themselves, so callers must pass string literals or other text that lives as long as the
        // report.
        const auto t = [o](const char* legenda, const char* campo) {
            return [o, legenda, campo] { return QString::fromUtf8(legenda) + Txt(*o, campo); };
        };
        const bool tela = daTela;
        Calc(b, 0, y + 0.5, 120, t("Cliente: ", "RAZAOSOC"));
        Calc(b, 122, y + 0.5, largura - 122, t("CPF/CNPJ: ", "CPF"));
        // Outside the order screen the whole text is empty, caption and comma included, so no bare
        // "Logradouro: , " appears.
        Calc(b, 0, y + 5, 100, [o, tela] {
            return tela ? QStringLiteral("Logradouro: ") + Txt(*o, "RUA_1") + QStringLiteral(", ") +
                              Txt(*o, "NUMERO_1")
                        : QString();
        });
        Calc(b, 102, y + 5, 50, t("Bairro: ", "BAIRRO_1"));
        Calc(b, 154, y + 5, largura - 154, t("Cidade: ", "CIDADE_CLI"));
        Calc(b, 0, y + 9.5, 20, t("UF: ", "UF_CLI"));
        Calc(b, 22, y + 9.5, 34, t("CEP: ", "CEP_1"));
        Calc(b, 58, y + 9.5, 46, t("Fone 1: ", "TEL"));
        Calc(b, 106, y + 9.5, 46, t("Fone 2: ", "TEL2"));
        Calc(b, 154, y + 9.5, largura - 154, t("Fone 3: ", "TEL3"));
    }
    // Returns the band so that the caller can add to it or make it conditional. The order layout
    // does both; the return document ignores the result and leaves the band unconditional.
    ReportBand* obra() {
        ReportBand* b = sec.AddBand(BandType::btDetail, 10);
        b->Borders.Top = true;
        TDBQuery* o = &os;
        Rotulo(b, 0, 0.5, 40, QStringLiteral("Local da Obra"), true);
        Calc(b, 0, 5, 90, [o] {
            return QStringLiteral("Logradouro: ") + Txt(*o, "RUA") + QStringLiteral(", ") + Txt(*o, "NUMERO");
        });
        Calc(b, 92, 5, 40, [o] { return QStringLiteral("Bairro: ") + Txt(*o, "BAIRRO"); });
        // The work site has its own city and state fields, CidadeOS and UF_OS, apart from the
        // customer's CIDADE_CLI and UF_CLI in the same row.
        Calc(b, 134, 5, 30, [o] { return QStringLiteral("Cidade: ") + Txt(*o, "CidadeOS"); });
        Calc(b, 166, 5, 12, [o] { return QStringLiteral("UF: ") + Txt(*o, "UF_OS"); });
        Calc(b, 180, 5, largura - 180, [o] { return QStringLiteral("CEP: ") + Txt(*o, "CEP"); });
        return b;
    }
    // The request; its date and time only from the order screen.
    void pedido() {
        ReportBand* b = sec.AddBand(BandType::btDetail, 6);
        b->Borders.Top = true;
        TDBQuery* o = &os;
        const bool tela = daTela;
        Calc(b, 0, 0.8, 70, [o] { return QStringLiteral("Solicitante: ") + Txt(*o, "SOLICITANTE"); });
        Calc(b, 72, 0.8, 60, [o, tela] {
            return tela ? QStringLiteral("Data/Hora: ") + Dia(*o, "DATA_SOLICITACAO") + u' ' +
                              Hora(*o, "DATA_SOLICITACAO")
                        : QString();
        });
        Calc(b, 134, 0.8, largura - 134,
             [o] { return QStringLiteral("Resp. Serviço: ") + Txt(*o, "NOME_1"); });
    }
    void solicitacao() {
        ReportBand* b = sec.AddBand(BandType::btDetail, 10);
        TDBQuery* o = &os;
        Rotulo(b, 0, 0.5, 40, QStringLiteral("Solicitação:"), true);
        MemoCalc(b, 0, 5, largura, [o] { return Txt(*o, "CHECKLIST"); });
        // Reads the same field as the memo above; a change of field has to be made in both places.
        SoComTexto(b, [o] { return Txt(*o, "CHECKLIST"); });
    }
};

// The order's services, and its products: a rental without services shows what was rented, returned and is
// still out.
void itensDaOrdemLocacao(Impresso& im, Report& r, TDBQuery& servicos, TDBQuery& produtos,
                         const std::shared_ptr<EstadoOrdem>& st, int layout) {
    const double largura = r.Page.PrintableWidth();
    // These small factories turn a query and a field name into a function for a column. Since d is
    // itself a reference, the capture refers to the caller's query and stays valid after the
    // factory returns.
    const auto q = [](TDBQuery& d, const char* campo) { return [&d, campo] { return Qtde(d, campo); }; };
    const auto m = [](TDBQuery& d, const char* campo) {
        return [&d, campo] { return Moeda(Val(d, campo)); };
    };
    const auto t = [](TDBQuery& d, const char* campo) { return [&d, campo] { return Txt(d, campo); }; };
    // Layout 4 shows days through Qtde; the other layouts round to a whole number, so 2.7 prints
    // as "3".
    const auto dias = [layout](TDBQuery& d) {
        return [&d, layout] {
            return layout == 4 ? Qtde(d, "QTDE_DIA") : QString::number(Val(d, "QTDE_DIA").toDouble(), 'f', 0);
        };
    };
    const Qt::Alignment dir = Qt::AlignRight;

    ReportSubDetail* serv = r.AddSubDetail();
    serv->DataSource = &im.NovaFonte(servicos);
    ReportBand* cabServ = serv->AddBand(BandType::btHeader, 10);
    cabServ->Borders.Top = true;
    Rotulo(cabServ, 0, 0.5, 40, QStringLiteral("Serviços"), true);
    ReportBand* linhaServ = serv->AddBand(BandType::btDetail, 4.5);
    colunas(cabServ, 5, linhaServ,
            {{0, 18, "Qtde PÇ", q(servicos, "ITEMVEN_QTDE"), dir},
             {20, 96, "Descrição do Serviço", t(servicos, "DESCRICAO")},
             {118, 18, "Qtde DIA", dias(servicos), dir},
             {138, 30, "Valor Unit./DIA", m(servicos, "ITEMVEN_PRECO"), dir},
             {170, largura - 170, "Valor Total", m(servicos, "total"), dir}});

    ReportSubDetail* prod = r.AddSubDetail();
    prod->Name = QStringLiteral("Produtos");
    prod->DataSource = &im.NovaFonte(produtos);
    // Drops the whole product section for a rental that has services. A rental without services
    // and a sale with or without them still reach the bands below.
    prod->OnBeforePrint = [st](ReportSubDetail&, bool& imprime) {
        imprime = !(st->locacao && st->temServicos);
    };
    // The section holds two headers and two row bands, one pair for sales and one for rentals.
    // Each pair tests st->locacao in opposite ways, so one header and its matching row print for a
    // given order; a change to one condition needs the same change in its partner.
    ReportBand* cabProd = prod->AddBand(BandType::btHeader, 6);
    cabProd->Borders.Top = true;
    cabProd->OnBeforePrint = [st](ReportBand&, bool& imprime) { imprime = !st->locacao; };
    ReportBand* cabLoc = prod->AddBand(BandType::btHeader, 6);
    cabLoc->Borders.Top = true;
    cabLoc->OnBeforePrint = [st](ReportBand&, bool& imprime) { imprime = st->locacao; };
    ReportBand* linhaProd = prod->AddBand(BandType::btDetail, 4.5);
    ReportBand* linhaLoc = prod->AddBand(BandType::btDetail, 4.5);
    // The three rental columns are shared by both tables. They start at 128, just after the fourth
    // column of either table, which ends at 126; widening that column means moving these too.
    const std::vector<Col> aluguel{{128, 18, "Qtde Dias", dias(produtos), dir},
                                   {148, 24, "Valor Locação", m(produtos, "VLR_LOCACAO"), dir},
                                   {174, largura - 174, "Total Locação", m(produtos, "somaLocacao"), dir}};
    std::vector<Col> venda{{0, 16, "Qtde", q(produtos, "ITEMVEN_QTDE"), dir},
                           {18, 62, "Produtos", t(produtos, "DESCRICAO")},
                           {82, 22, "Valor Unit.", m(produtos, "ITEMVEN_PRECO"), dir},
                           {106, 20, "Valor Total", m(produtos, "total"), dir}};
    std::vector<Col> locacao{
        {0, 16, "Qtde Locada", q(produtos, "ITEMVEN_QTDE"), dir},
        {18, 62, "Produtos", t(produtos, "DESCRICAO")},
        {82, 22, "Qtde Devolvida", q(produtos, "QTDE_DEVOLVIDA"), dir},
        {106, 20, "Qtde Restante",
         [&produtos] { return QString::number(Val(produtos, "qtdeRestante").toDouble(), 'f', 0); }, dir}};
    venda.insert(venda.end(), aluguel.begin(), aluguel.end());
    locacao.insert(locacao.end(), aluguel.begin(), aluguel.end());
    colunas(cabProd, 1, linhaProd, venda);
    // The 7 sets titles and values of the rental table to 7 points; the sale table above leaves
    // the size out and keeps its labels' font.
    colunas(cabLoc, 1, linhaLoc, locacao, 7);
    // Takes over both decisions for the row: whether it prints and its background, which follows
    // the record number within the product section.
    linhaProd->OnBeforePrint = [st, prod](ReportBand& b, bool& imprime) {
        imprime = !st->locacao;
        b.Background = TintaDaLinha(prod->RecNo());
    };
    linhaLoc->OnBeforePrint = [st, prod](ReportBand& b, bool& imprime) {
        imprime = st->locacao;
        b.Background = TintaDaLinha(prod->RecNo());
    };
}

// The order's totals, instalments and signature.
void fechoDaOrdemLocacao(Impresso& im, Report& r, TDBQuery& os, TDBQuery& parcelas,
                         const std::shared_ptr<EstadoOrdem>& st, int layout, const QString& foneRetirada) {
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* totais = r.AddSubDetail();
    ReportBand* tot = totais->AddBand(BandType::btDetail, 6);
    tot->Borders.Top = true;
    Calc(tot, 0, 1, 60,
         [&os] { return QStringLiteral("Total de Serviços:  ") + Moeda(Val(os, "TOTALSERV")); });
    // A rental leaves the product total and the grand total blank and shows the services total
    // alone. The promissory note makes the same distinction when it picks its value, so the two
    // should change together.
    Calc(tot, 62, 1, 60, [&os, st] {
        return st->locacao ? QString()
                           : QStringLiteral("Total de Produtos:  ") + Moeda(Val(os, "TOTALVENDA"));
    });
    Calc(
        tot, 124, 1, largura - 124,
        [&os, st] {
            return st->locacao ? QString() : QStringLiteral("Total Geral:  ") + Moeda(Val(os, "TotalGeral"));
        },
        true, Qt::AlignRight);

    ParcelasEmDuasColunas(
        im, r, parcelas,
        {{0, 24, "Vencimento", [&parcelas] { return Dia(parcelas, "VCTO"); }},
         {26, 26, "Valor", [&parcelas] { return Moeda(Val(parcelas, "VALOR")); }, Qt::AlignRight},
         {54, 20, "", [&parcelas] { return Txt(parcelas, "TIPOPAGTO"); }},
         {76, 20, "Parcela", [&parcelas, st, layout] {
              // Layout 2 adds the order's highest instalment number, so instalment 3 of an order
              // that runs to 12 prints "3/12"; other layouts print "3". That maximum comes from a
              // query without a filter on selected instalments, so printing a few of them does not
              // lower it.
              const QString n = Txt(parcelas, "PARCELA");
              return layout == 2 ? n + u'/' + QString::number(st->ultimaParcela) : n;
          }}});

    ReportSubDetail* assinatura = r.AddSubDetail();
    ReportBand* ass = assinatura->AddBand(BandType::btDetail, 34);
    // Asks for the signature line and the terms to stay on one page. The last line starts at 29.5
    // in a band of 34, which leaves 4.5 for it; another line of text needs a taller band.
    ass->KeepTogether = true;
    Rotulo(ass, 0, 6, 100, QString(50, u'_'));
    Calc(ass, 0, 10.5, 100, [s] { return QStringLiteral("Cliente: ") + s("RAZAOSOC"); });
    Rotulo(ass, 104, 10.5, 60, QStringLiteral("Data: ____/____/_______"));
    Rotulo(ass, 0, 16, largura,
           QStringLiteral("A RENOVAÇÃO DO CONTRATO É AUTOMÁTICA E POR IGUAL PERÍODO SUCESSIVAMENTE."));
    Rotulo(ass, 0, 20.5, largura,
           QStringLiteral("*caso o equipamento precisar de limpeza será cobrado uma taxa."));
    Rotulo(ass, 0, 25, largura, QStringLiteral("(andaimes, betoneiras e escoramentos)"));
    // The phone is the same for every order of the run, so it is joined into a fixed label when
    // the layout is built instead of being read per order.
    Rotulo(ass, 0, 29.5, largura,
           QStringLiteral("DEVOLVER OS BENS NA LOJA OU SOLICITAR A RETIRADA PELO TELEFONE ") + foneRetirada);
}

} // namespace

// The layout number is fixed for the object's life. It goes to the product and service queries and
// selects formats: 2 changes the instalment number and 4 the day counts.
RelServLocacao::RelServLocacao(int layout, TDBConnection& conexao, const TDataSet& empresa,
                               TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini), m_layout(layout) {}

// Rejects an empty list before any query or report is created. A document kind other than
// Devolucao gets the order layout.
Report& RelServLocacao::Montar(const ImpressaoOSLocacao& e) {
    if (e.Ordens.isEmpty())
        throw ERelatorio(QStringLiteral("Selecione ao menos uma ordem de serviço!"));
    return e.Imprimir == ImpressaoOSLocacao::Documento::Devolucao ? montarDevolucao(e, e.Ordens)
                                                                  : montarOrdem(e, e.Ordens);
}

Report& RelServLocacao::montarOrdem(const ImpressaoOSLocacao& e, const QList<int>& ordens) {
    // The options are looked up with the company's CPF field as the CNPJ; the same field later
    // supplies the creditor's CNPJ on the promissory note.
    const auto opcoes = talvex::data::OpcoesDaEmpresa::LerPorCNPJ(Conexao(), Empresa().CPF);
    const QString foneRetirada = opcoes.Texto(QStringLiteral("OPCAO_FONE_RETIRADA"));
    const QString localEmissao = opcoes.Texto(QStringLiteral("OPCAO_LOCAL_EMISSAO_PROMISSORIA"));
    const bool daTela = e.Origem == ImpressaoOSLocacao::Chamador::Tela;
    const int layout = m_layout;

    TDBQuery& lista = ListaDeOrdens(*this, ordens);
    TDBQuery& os = ConsultaOrdem(*this);
    TDBQuery& produtos = ConsultaProdutos(*this, layout);
    TDBQuery& servicos = ConsultaServicos(*this, layout);
    TDBQuery& parcelas = ConsultaParcelas(*this);
    // Without a group by, the aggregate gives one row even for an order with no instalments, and
    // coalesce turns its null into 0, so abrir can read ULTIMA without testing for an empty
    // result.
    TDBQuery& ultima = NovaConsulta(QStringLiteral(
        R"(select coalesce(max("PARCELA"), 0) as "ULTIMA" from "VCTOVENDA" where "CODSERV" = :codserv)"));
    TDBQuery& renovacoes = NovaConsulta(QStringLiteral(
        R"(select "N_RENOVACAO", "DATA_INICIO", "DATA_FIM", "VALOR" from "SERVICOS_RENOVACAO" )"
        R"(where "CODSERV" = :codserv order by "N_RENOVACAO")"));
    TDBQuery& vinculadas = NovaConsulta(QStringLiteral(
        R"(select "CODSERV_VINCULADO", "DATAEMISSAO_VINCULADO", "TIPO_VINCULO" from "SERVICOS_VINCULADO" )"
        R"(where "CODSERV" = :codserv order by "ID_SERVICOS_VINCULADO")"));
    auto st = std::make_shared<EstadoOrdem>();
    // Callers other than the order screen get an empty selection, even if the request carries one.
    const QList<int> selecao = daTela ? e.ParcelasSelecionadas : QList<int>();

    // Opens the detail queries at the order of the current lista row, then derives the flags from
    // the fresh rows, so the assignments must follow the opening. It runs after this method has
    // returned: the queries are captured by reference, while st and selecao are copied. A further
    // local object used in here must be copied too, or it would be gone by then.
    const auto abrir = [&, st, selecao] {
        AbrirNaOrdem({&os, &produtos, &servicos, &parcelas, &ultima, &renovacoes, &vinculadas},
                     lista.FieldByName(QStringLiteral("CODSERV")).AsInteger(), selecao);
        st->locacao = Txt(os, "TIPO_OS") == kLocacao;
        st->temServicos = !servicos.IsEmpty();
        st->ultimaParcela = ultima.FieldByName(QStringLiteral("ULTIMA")).AsInteger();
    };
    const auto s = [&os](const char* campo) { return Txt(os, campo); };

    Report& r = NovoRelatorio(QStringLiteral("Ordem de Serviço"));
    r.DefaultFont = FonteArial(8);
    // One row of lista is one order. With the page break, three selected orders start three
    // separate runs of pages, each beginning with the letterhead.
    r.DataSource = &NovaFonte(lista);
    r.PageBreakBetweenRecords = true;
    const double largura = r.Page.PrintableWidth();

    ReportBand* timbre = r.AddBand(BandType::btDetail, 22);
    // The hook sits on the first band so that the bands below find their order loaded. In a run of
    // orders 10 and 11, moving it further down would let the bands above it print 11's page with
    // 10's data.
    timbre->OnBeforePrint = [abrir](ReportBand&, bool&) { abrir(); };
    const BandaTimbre cab = AdicionarTimbre(timbre, GrupoLogo::CnpjComoGravado, LinhaRegistro::ComIM);
    if (!e.Cabecalho.isEmpty())
        CabecalhoLocadora(timbre, cab, QStringLiteral("ORDEM DE SERVIÇO"), e.Cabecalho);

    BandasDaOrdem bandas{*this, r, os, largura, daTela};
    bandas.linhaOs();
    bandas.cliente(true);

    BandaRenovacao(r, renovacoes, parcelas, selecao);

    ReportBand* obra = bandas.obra();
    // The work site belongs to the rental form; for a sale the band is skipped together with the
    // note placed on it below.
    obra->OnBeforePrint = [st](ReportBand&, bool& imprime) { imprime = st->locacao; };
    // Sits to the right of the 40-wide title. The caption is added when there is text, so an order
    // without notes shows no lone "Obs.: ".
    auto* obs = MemoCalc(obra, 42, 0.5, largura - 42, [s] {
        return s("OBS_OS").isEmpty() ? QString() : QStringLiteral("Obs.: ") + s("OBS_OS");
    });
    // Starting at 0.5, the note ends at 5, exactly where the address line of this band begins.
    obs->Height = 4.5;

    bandas.pedido();
    bandas.solicitacao();

    OrdensVinculadas(*this, r, vinculadas);

    itensDaOrdemLocacao(*this, r, servicos, produtos, st, layout);
    fechoDaOrdemLocacao(*this, r, os, parcelas, st, layout, foneRetirada);
    NotaPromissoria nota = NotaDaOrdem(os);
    // The note covers the amount the totals band shows for that kind of order. With services of
    // 300 and a grand total of 450, a rental's note is for 300 and a sale's for 450.
    nota.Valor = [&os] {
        return Txt(os, "TIPO_OS") == kLocacao ? Val(os, "TOTALSERV") : Val(os, "TotalGeral");
    };
    // The text is captured by copy because localEmissao is a local of this method and the function
    // is called later.
    nota.LocalEmissao = [localEmissao] { return localEmissao; };
    nota.Endereco = [s] {
        return QStringLiteral("Endereço: ") + s("RUA") + QStringLiteral("   ") + s("BAIRRO");
    };
    nota.CepCidade = [s] {
        return QStringLiteral("CEP: ") + s("CEP") + QStringLiteral("    UF: ") + s("UF");
    };
    // The creditor is the company itself, the same on each note, so these are plain values; the
    // fields that depend on the order are functions.
    nota.Credor = Empresa().RAZAOSOC;
    nota.CnpjCredor = Empresa().CPF;
    nota.PagavelEm = Empresa().CIDADE + QStringLiteral(" - ") + Empresa().UF;
    // The note needs both the request and the order screen as origin; from other callers the
    // Promissoria flag has no effect.
    AdicionarNotaPromissoria(r, nota, e.Promissoria && daTela);

    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    CampoPagina(rodape, 0, 1);
    CampoUltimaPagina(rodape, 18, 1);
    return r;
}

Report& RelServLocacao::montarDevolucao(const ImpressaoOSLocacao& e, const QList<int>& ordens) {
    const bool daTela = e.Origem == ImpressaoOSLocacao::Chamador::Tela;
    const int layout = m_layout;
    TDBQuery& lista = ListaDeOrdens(*this, ordens);
    // The copies are driven by a record counter and not by lista, so the order numbers are taken
    // out here, in list order, for lookup by position.
    QList<int> codigos;
    for (lista.First(); !lista.Eof(); lista.Next())
        codigos << lista.FieldByName(QStringLiteral("CODSERV")).AsInteger();
    TDBQuery& os = ConsultaOrdem(*this);
    TDBQuery& produtos = ConsultaProdutos(*this, layout, true);
    TDBQuery& parcelas = ConsultaParcelas(*this);
    const QList<int> selecao = daTela ? e.ParcelasSelecionadas : QList<int>();
    const auto s = [&os](const char* campo) { return Txt(os, campo); };

    Report& r = NovoRelatorio(QStringLiteral("Devolução"));
    r.DefaultFont = FonteArial(8);
    const double largura = r.Page.PrintableWidth();
    // Two copies of each order, one for each party.
    ReportSubDetail* copia = r.AddSubDetail();
    // Supplies two records per order: for orders 10 and 11 the section runs for records 1 to 4 and
    // stops at 5.
    copia->OnNeedData = [codigos](int recNo) { return recNo <= 2 * codigos.size(); };

    ReportBand* timbre = copia->AddBand(BandType::btDetail, 22);
    timbre->OnBeforePrint = [&os, &produtos, &parcelas, codigos, selecao, copia](ReportBand&, bool&) {
        // Integer division maps both copies to one order: records 1 and 2 give index 0, records 3
        // and 4 give index 1. The call is made for the second copy too, not just when the order
        // changes. An index past the end would give order number 0, as value() returns a default.
        AbrirNaOrdem({&os, &produtos, &parcelas}, codigos.value((copia->RecNo() - 1) / 2), selecao);
    };
    AdicionarTimbre(timbre, GrupoLogo::CnpjComoGravado, LinhaRegistro::ComIM);
    ReportBand* titulo = copia->AddBand(BandType::btDetail, 6);
    Rotulo(titulo, 0, 0.5, largura, QStringLiteral("Devolução"), true, Qt::AlignHCenter)->Font =
        FonteArial(11, true);

    // The shared bands are added to the copy section instead of the report, so they repeat with
    // each copy.
    BandasDaOrdem bandas{*this, *copia, os, largura, daTela};
    bandas.linhaOs();
    bandas.pedido();
    bandas.cliente(false);
    bandas.obra();
    bandas.solicitacao();

    // Nested in the copy section, so each copy lists the products of the order its letterhead
    // opened.
    ReportSubDetail* prod = copia->AddSubDetail();
    prod->DataSource = &NovaFonte(produtos);
    ReportBand* cab = prod->AddBand(BandType::btHeader, 6);
    cab->Borders.Top = true;
    ReportBand* linha = prod->AddBand(BandType::btDetail, 4.5);
    linha->OnBeforePrint = [prod](ReportBand& b, bool&) { b.Background = TintaDaLinha(prod->RecNo()); };
    const Qt::Alignment dir = Qt::AlignRight;
    // These are the columns of the order's rental table, at the same positions and size. They
    // appear here whatever the order's TIPO_OS, as this document does not test it.
    colunas(cab, 1, linha,
            {{0, 16, "Qtde Locada", [&produtos] { return Qtde(produtos, "ITEMVEN_QTDE"); }, dir},
             {18, 62, "Produtos", [&produtos] { return Txt(produtos, "DESCRICAO"); }},
             {82, 22, "Qtde Devolvida", [&produtos] { return Qtde(produtos, "QTDE_DEVOLVIDA"); }, dir},
             {106, 20, "Qtde Restante",
              [&produtos] { return QString::number(Val(produtos, "qtdeRestante").toDouble(), 'f', 0); }, dir},
             {128, 18, "Qtde Dias",
              [&produtos, layout] {
                  return layout == 4 ? Qtde(produtos, "QTDE_DIA")
                                     : QString::number(Val(produtos, "QTDE_DIA").toDouble(), 'f', 0);
              },
              dir},
             {148, 24, "Valor Locação", [&produtos] { return Moeda(Val(produtos, "VLR_LOCACAO")); }, dir},
             {174, largura - 174, "Total Locação",
              [&produtos] { return Moeda(Val(produtos, "somaLocacao")); }, dir}},
            7);

    // The instalments follow the same screen selection as in the order, but the number is printed
    // alone in every layout, without the last instalment after it.
    ParcelasEmDuasColunas(
        *this, *copia, parcelas,
        {{0, 20, "Parcela", [&parcelas] { return Txt(parcelas, "PARCELA"); }},
         {22, 24, "Vencimento", [&parcelas] { return Dia(parcelas, "VCTO"); }},
         {48, 26, "Valor", [&parcelas] { return Moeda(Val(parcelas, "VALOR")); }, Qt::AlignRight},
         {76, 20, "", [&parcelas] { return Txt(parcelas, "TIPOPAGTO"); }}});

    ReportSubDetail* assinatura = copia->AddSubDetail();
    ReportBand* ass = assinatura->AddBand(BandType::btDetail, 18);
    ass->KeepTogether = true;
    Rotulo(ass, 0, 6, 100, QString(50, u'_'));
    Calc(ass, 0, 10.5, 100, [s] { return QStringLiteral("Cliente: ") + s("RAZAOSOC"); });
    Rotulo(ass, 104, 10.5, 60, QStringLiteral("Data: ____/____/_______"));
    Rotulo(ass, 0, 14, 4, QStringLiteral("."));

    // The footer belongs to the report and not to the copy section, unlike the bands above.
    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    CampoPagina(rodape, 0, 1);
    CampoUltimaPagina(rodape, 18, 1);
    return r;
}

} // namespace talvex::reports
