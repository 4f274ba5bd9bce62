/*
 * Builds the rental contract of one order and chains the order's own report behind it. Montar
 * reads the company's options, opens the order, product and service queries, lays out the title
 * bands and the clauses, and leaves the item lists, totals and signatures to montarItens. Sections
 * follow one another as they are added, so moving a call moves its part of the contract. Most
 * fields hold lambdas that read the queries when called, so the queries have to outlive Montar and
 * still stand on this order when the report runs.
 */
#include "reports/services/rel_serv_contrato.h"

#include "data/opcoes_empresa.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/os_comum.h"
#include "reports/services/rel_serv2.h"

namespace talvex::reports {

using namespace talvex::report;

QString ClausulasLocacaoPadrao() {
    // Each clause but the last ends in a line break, because Montar splits the whole text at the
    // breaks and every piece becomes a line of the memo. The last needs none: the closing text
    // appended there brings its own blank line.
    return QStringLiteral("1. O(A) LOCATÁRIO(A) recebe o equipamento abaixo em perfeito estado de "
                          "conservação e funcionamento.\n"
                          "2. É expressamente vedada a transferência do equipamento.\n"
                          "3. O presente é celebrado por prazo certo.\n"
                          "4. Os alugueis serão pagos no escritório de LOCADORA ou BOLETO BANCÁRIO.\n"
                          "5. O transporte dos equipamentos locados.\n"
                          "6. Os serviços de montagem serão de responsabilidade do(a) LOCATARIO(A).\n"
                          "7. Os equipamentos que necessitam de revisão.\n"
                          "8. Os equipamentos que forem devolvidos com avarias.\n"
                          "9. O (a) LOCATARIO(A) se obriga a devolver todos os bens.\n"
                          "10. A efetiva devolução ocorrerá mediante a emissão de.\n"
                          "11. Ocorrendo qualquer acidente com o operador.\n"
                          "12. Fica a LOCADORA autorizada a colocar sua placa de identificação na obra.\n"
                          "13. Findo ou rescindindo o presente CONTRATO.\n"
                          "14. Rescindir-se-á o presente CONTRATO.");
}

// The layout number goes to the order report alone; the contract itself is the same for both
// layouts.
TfrmRelServContrato::TfrmRelServContrato(int layout, TDBConnection& conexao, const TDataSet& empresa,
                                         TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini),
      m_ordem(std::make_unique<RelServLocacao>(layout, conexao, empresa, ini)) {}
// Defined here and not in the header, where RelServLocacao is only declared: the unique_ptr needs
// the complete class to delete it.
TfrmRelServContrato::~TfrmRelServContrato() = default;

// Only the order number shapes the contract. The note flag and the chosen instalments are passed
// on to the order that follows.
Report& TfrmRelServContrato::Montar(const ImpressaoContrato& e) {
    const auto opcoes = talvex::data::OpcoesDaEmpresa::LerPorCNPJ(Conexao(), Empresa().CPF);
    const QString locadora = opcoes.Texto(QStringLiteral("OPCAO_CABECALHO_LOCADORA"));
    QString clausulas = opcoes.Texto(QStringLiteral("OPCAO_CLAUSULAS_LOCACAO"));
    // Spaces or line breaks alone count as nothing typed. The trim serves the test only; typed
    // clauses keep their own spacing.
    if (clausulas.trimmed().isEmpty())
        clausulas = ClausulasLocacaoPadrao();
    const QString foro = opcoes.Texto(QStringLiteral("OPCAO_FORO_CONTRATO"));
    // The lessor signs with the last line of its letterhead, its name.
    QString nomeLocadora;
    // Each non-blank line replaces the one before, so trailing blank lines do no harm: "Rua
    // A\nLocadora B\n\n" gives "Locadora B". An empty letterhead leaves the name empty, and the
    // lessor's signature line then has no caption.
    for (const QString& l : locadora.split(u'\n'))
        if (!l.trimmed().isEmpty())
            nomeLocadora = l.trimmed();

    TDBQuery& os = ConsultaOrdem(*this);
    TDBQuery& produtos = ConsultaProdutos(*this, 2);
    TDBQuery& servicos = ConsultaServicos(*this, 1);
    AbrirNaOrdem({&os, &produtos, &servicos}, e.Ordem);
    ExigirOrdem(os, e.Ordem);
    // The fields take s by copy, since this local is gone when Montar returns and their lambdas
    // live on in the report. Capturing os by reference is fine for the same lambdas: os is itself
    // a reference, so the capture refers to the query.
    const auto s = [&os](const char* campo) { return Txt(os, campo); };

    Report& r = NovoRelatorio(QStringLiteral("Contrato Locação"));
    r.DefaultFont = FonteArial(8);
    const double largura = r.Page.PrintableWidth();

    ReportBand* cab = r.AddBand(BandType::btTitle, 24);
    CabecalhoLocadora(cab, AdicionarTimbre(cab, GrupoLogo::CnpjComoGravado),
                      QStringLiteral("CONTRATO DE LOCAÇÃO DE EQUIPAMENTOS"), locadora);
    ReportBand* linha = r.AddBand(BandType::btTitle, 6);
    linha->Borders.Top = linha->Borders.Bottom = true;
    Calc(
        linha, 0, 0.8, 50, [s] { return QStringLiteral("Contrato Nº ") + s("CODSERV"); }, true);
    Calc(linha, 60, 0.8, 60, [&os] { return QStringLiteral("Data de Emissão: ") + Dia(os, "DATAEMISSAO"); });
    Calc(linha, 125, 0.8, largura - 125,
         [&os] { return QStringLiteral("Data de Vencimento: ") + Dia(os, "DATAPREVENTREGA"); });
    ReportBand* cli = r.AddBand(BandType::btTitle, 14);
    LinhasDoCliente(cli, os, QStringLiteral("Contratante: "), 0.5, largura);

    // The clauses grow their band over as many pages as they need.
    ReportSubDetail* secClausulas = r.AddSubDetail();
    ReportBand* cl = secClausulas->AddBand(BandType::btDetail, 5);
    cl->Borders.Top = true;
    auto* memo = cl->Add<ReportMemo>(0, 1, largura, 4);
    // The split keeps empty pieces, so each "\n\n" in the closing text becomes one blank line
    // between the paragraphs.
    memo->Lines =
        (clausulas + QStringLiteral("\n\nFica eleito o foro ") + foro +
         QStringLiteral(", exclusivamente, como competente para conhecer e dirimir quaisquer dúvidas "
                        "que por acaso ocorram na interpretação ou execução deste CONTRATO.\n\n"
                        "E ASSIM POR ESTAREM JUSTOS E CONTRATADOS ASSINAM O PRESENTE EM DUAS VIAS DE "
                        "IGUAL TEOR PARA UM SÓ EFEITO."))
            .split(u'\n');

    montarItens(r, os, produtos, servicos, nomeLocadora);
    RodapePaginas(r);

    // The order follows in the same run, with the lessor's heading; the note only when chosen.
    ImpressaoOSLocacao ordem;
    // Origem and Imprimir keep their defaults, Tela and Ordem: the contract comes from an order
    // screen, and the order follows it, not the return document.
    ordem.Ordens = {e.Ordem};
    ordem.Promissoria = e.Promissoria;
    ordem.ParcelasSelecionadas = e.ParcelasSelecionadas;
    ordem.Cabecalho = locadora;
    // Only the address of the second report is kept, so its builder has to live on after this
    // call; that is why m_ordem is a member and not a local.
    r.NextReport = &m_ordem->Montar(ordem);
    return r;
}

// The products and services, the totals and the two signature lines that close the contract.
void TfrmRelServContrato::montarItens(Report& r, TDBQuery& os, TDBQuery& produtos, TDBQuery& servicos,
                                      const QString& nomeLocadora) {
    const double largura = r.Page.PrintableWidth();
    struct Col {
        double x, w;
        const char* titulo;
        std::function<QString()> valor;
        Qt::Alignment a = Qt::AlignRight;
    };
    // Adds one list: a sub-detail that runs over the query, a header band with the captions and a
    // detail band with the values. The lambda may capture by reference because it is called only
    // inside this method.
    const auto itens = [&](TDBQuery& q, const QString& titulo, const std::vector<Col>& cs) {
        ReportSubDetail* sub = r.AddSubDetail();
        sub->DataSource = &NovaFonte(q);
        ReportBand* h = sub->AddBand(BandType::btHeader, titulo.isEmpty() ? 6 : 10);
        h->Borders.Top = true;
        // A titled list has its title at 0.5 and the captions at 5 in a header of 10; an untitled
        // one needs a single row, at 1 in a header of 6.
        const double y = titulo.isEmpty() ? 1 : 5;
        if (!titulo.isEmpty())
            Rotulo(h, 0, 0.5, 60, titulo, true);
        ReportBand* d = sub->AddBand(BandType::btDetail, 4.5);
        for (const Col& c : cs) {
            Rotulo(h, c.x, y, c.w, QString::fromUtf8(c.titulo), true, c.a);
            // The alignment also picks the kind of field: left-aligned descriptions go to a memo,
            // right-aligned figures to a plain calculated field.
            if (c.a == Qt::AlignLeft)
                MemoCalc(d, c.x, 0, c.w, c.valor);
            else
                Calc(d, c.x, 0, c.w, c.valor, false, c.a);
        }
    };
    // The column lambdas copy this pointer, as they are still called after the method has
    // returned. The last column takes the width left over: 14 on a printable width of 190.
    TDBQuery* p = &produtos;
    itens(produtos, QString(),
          {{0, 16, "Qtde", [p] { return Qtde(*p, "ITEMVEN_QTDE"); }},
           {18, 70, "Produtos", [p] { return Txt(*p, "DESCRICAO"); }, Qt::AlignLeft},
           {90, 20, "Valor Unit.", [p] { return Moeda(Val(*p, "ITEMVEN_PRECO")); }},
           {112, 22, "Valor Total", [p] { return Moeda(Val(*p, "total")); }},
           {136, 16, "Qtde Dias", [p] { return Txt(*p, "QTDE_DIA"); }},
           {154, 20, "Valor Locação", [p] { return Moeda(Val(*p, "VLR_LOCACAO")); }},
           {176, largura - 176, "Total Locação", [p] { return Moeda(Val(*p, "somaLocacao")); }}});
    TDBQuery* sv = &servicos;
    itens(servicos, QStringLiteral("Serviços"),
          {{0, 16, "Qtde", [sv] { return Qtde(*sv, "ITEMVEN_QTDE"); }},
           {18, 110, "Descrição do Serviço", [sv] { return Txt(*sv, "DESCRICAO"); }, Qt::AlignLeft},
           {130, 30, "Valor Unit.", [sv] { return Moeda(Val(*sv, "ITEMVEN_PRECO")); }},
           {162, largura - 162, "Valor Total", [sv] { return Moeda(Val(*sv, "total")); }}});

    ReportSubDetail* secTotais = r.AddSubDetail();
    ReportBand* tot = secTotais->AddBand(BandType::btDetail, 6);
    tot->Borders.Top = true;
    Calc(tot, 0, 1, 60,
         [&os] { return QStringLiteral("Total de Produtos:  ") + Moeda(Val(os, "TOTALVENDA")); });
    Calc(tot, 65, 1, 60,
         [&os] { return QStringLiteral("Total de Serviços:  ") + Moeda(Val(os, "TOTALSERV")); });
    Calc(
        tot, 130, 1, largura - 130,
        [&os] { return QStringLiteral("Total Contrato:  ") + Moeda(Val(os, "TotalGeral")); }, true,
        Qt::AlignRight);

    // The two signature lines close the contract, after its totals.
    ReportBand* assinaturas = r.AddSubDetail()->AddBand(BandType::btDetail, 18);
    // Without this a page break could part the signature lines from the names under them.
    assinaturas->KeepTogether = true;
    Rotulo(assinaturas, 5, 8, 85, QStringLiteral("_______________________________________________"), false,
           Qt::AlignHCenter);
    Rotulo(assinaturas, 5, 12, 85, QStringLiteral("Assinatura Responsável Contratante"), false,
           Qt::AlignHCenter);
    // Mirrors the left block: 85 wide and 5 from the edge. With a printable width of 190 it runs
    // from 100 to 185.
    Rotulo(assinaturas, largura - 90, 8, 85,
           QStringLiteral("_______________________________________________"), false, Qt::AlignHCenter);
    Rotulo(assinaturas, largura - 90, 12, 85, nomeLocadora, false, Qt::AlignHCenter);
}

} // namespace talvex::reports
