#include "reports/production/rel_ord_prod.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

QFont negrito(double tamanho = 10) {
    return ReportFont(QStringLiteral("Arial"), tamanho, true);
}

} // namespace

TfrmRelOrdProd::TfrmRelOrdProd(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelOrdProd::Montar(int codOrdProd) {
    const auto consulta = [&](const char* sql) -> TDBQuery& {
        TDBQuery& q = NovaConsulta(QString::fromUtf8(sql));
        q.ParamByName(QStringLiteral("ordem")).SetValue(codOrdProd);
        q.Open();
        return q;
    };
    TDBQuery& ordem = consulta(
        R"(select o.*, p."DESCRICAO", p."UNIDADE", c."RAZAOSOC" from "ORDPROD" o )"
        R"(join "CADPROD" p on p."CODPROD" = o."CODPROD" join "CADCLI" c on c."CODCLI" = o."CODCLI" )"
        R"(where o."CODORDPROD" = :ordem)");
    TDBQuery& itens =
        consulta(R"(select io."CODPROD_SUPR", p."DESCRICAO" as "DescProduto", p."UNIDADE" as "DescUN", )"
                 R"(o."QTDE" * io."QTDE_UNIT_ITEM" as "Qtde_UN" from "ITEMORDPROD" io )"
                 R"(join "ORDPROD" o on o."CODORDPROD" = io."CODORDPROD" )"
                 R"(join "CADPROD" p on p."CODPROD" = io."CODPROD_SUPR" )"
                 R"(where io."CODORDPROD" = :ordem order by p."DESCRICAO", io."CODITEMORDPROD")");
    TDBQuery& roteiro =
        consulta(R"(select "COMPLEMENTO", "DESC_SERV" from "ROTEIRO_ORDPROD" where "CODORDPROD" = :ordem )"
                 R"(and "USA_SEQ" order by "CODROTEIRO_ORDPROD")");
    TDBQuery& maquinas = consulta(
        R"(select "DESCRICAO" from "MAQUINAS_ORDPROD" where "CODORDPROD" = :ordem order by "DESCRICAO")");

    Report& r = NovoRelatorio(QStringLiteral("Ordem de Produção"));
    m_relatorio = &r;
    r.Page.MarginBottom = 0;
    r.DataSource = &NovaFonte(ordem);
    const double largura = r.Page.PrintableWidth();

    ReportBand* cab = r.AddBand(BandType::btDetail, 38);
    auto* titulo = cab->AddDBText(0, 0, largura, 7, QStringLiteral("TIPO_ORDEM"),
                                  QStringLiteral("ORDEM DE PRODUÇÃO - "));
    titulo->Font = negrito(14);
    titulo->Font.setUnderline(true);
    titulo->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    cab->AddDBText(0, 10, 45, 5, QStringLiteral("CODORDPROD"), QStringLiteral("O.P. - N°: "));
    cab->AddDBText(47, 10, 60, 5, QStringLiteral("STATUS"), QStringLiteral("Status: "));
    cab->AddDBText(109, 10, 45, 5, QStringLiteral("LOTE"), QStringLiteral("Lote: "));
    cab->AddDBText(150, 10, largura - 150, 5, QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão: "));
    cab->AddDBText(0, 16, 140, 5, QStringLiteral("RAZAOSOC"), QStringLiteral("Razão Social do Cliente: "));
    auto* entrada = cab->AddDBText(142, 16, largura - 142, 5, QStringLiteral("CODCOMPRA"),
                                   QStringLiteral("Cód. Entrada: "));
    entrada->OnBeforePrint = [&ordem](QString&, bool& imprime) {
        imprime = !ordem.FieldByName(QStringLiteral("CODCOMPRA")).IsNull();
    };
    cab->AddDBText(0, 22, largura, 5, QStringLiteral("DESCRICAO"), QStringLiteral("Descrição Produto: "));
    auto* qtde = cab->AddDBText(0, 28, 90, 5, QStringLiteral("QTDE"), QStringLiteral("Qtde á Produzir: "));
    qtde->DisplayMask = QStringLiteral("0.0000");
    cab->AddDBText(92, 28, 60, 5, QStringLiteral("UNIDADE"), QStringLiteral("Unidade: "));

    ReportSubDetail* sup = r.AddSubDetail();
    sup->DataSource = &NovaFonte(itens);
    ReportBand* supCab = sup->AddBand(BandType::btColumnHeader, 13);
    supCab->AddLabel(0, 0, largura, 6, QStringLiteral("Composição do Produto/Suprimento"))->Font =
        negrito(11);
    const struct {
        double x, w;
        const char *titulo, *campo;
    } colunas[] = {{0, 25, "Cód. Produto", "CODPROD_SUPR"},
                   {27, 115, "Descrição do Produto / Suprimento", "DescProduto"},
                   {144, 20, "Unidade", "DescUN"},
                   {166, 34, "Qtde", "Qtde_UN"}};
    ReportBand* supLinha = sup->AddBand(BandType::btDetail, 5);
    for (const auto& c : colunas) {
        supCab->AddLabel(c.x, 7, c.w, 5, QString::fromUtf8(c.titulo))->Font = negrito(9);
        supLinha->AddDBText(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
    }
    ReportBand* obs = sup->AddBand(BandType::btFooter, 7);
    auto* textoObs = obs->Add<ReportMemo>(0, 1, largura, 5);
    textoObs->OnBeforePrint = [&ordem](QString& texto, bool&) {
        texto = QStringLiteral("Observações: ") + ordem.FieldByName(QStringLiteral("OBS")).AsString();
    };
    obs->OnBeforePrint = [&ordem](ReportBand&, bool& imprime) {
        imprime = !ordem.FieldByName(QStringLiteral("OBS")).AsString().trimmed().isEmpty();
    };

    ReportSubDetail* fases = r.AddSubDetail();
    fases->DataSource = &NovaFonte(roteiro);
    ReportBand* fase = fases->AddBand(BandType::btDetail, 13);
    auto* nome = fase->AddDBText(0, 2, largura, 5, QStringLiteral("DESC_SERV"));
    nome->Font = negrito(10);
    nome->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    auto* complemento = fase->Add<ReportDBMemo>(0, 8, largura, 5);
    complemento->DataField = QStringLiteral("COMPLEMENTO");

    ReportSubDetail* maq = r.AddSubDetail();
    maq->DataSource = &NovaFonte(maquinas);
    maq->AddBand(BandType::btColumnHeader, 8)->AddLabel(0, 1, largura, 6, QStringLiteral("Máquinas"))->Font =
        negrito(11);
    auto* maquina =
        maq->AddBand(BandType::btDetail, 5)->AddDBText(0, 0, largura, 5, QStringLiteral("DESCRICAO"));
    maquina->Alignment = Qt::AlignHCenter | Qt::AlignTop;

    ReportBand* rodape = r.AddBand(BandType::btFooter, 22);
    auto* linha =
        rodape->AddLabel(0, 3, largura, 5, QStringLiteral("____________________________________________"));
    linha->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    auto* resp = rodape->AddLabel(0, 8, largura, 5, QStringLiteral("Responsável"));
    resp->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoPagina(rodape, largura - 40, 15);
    CampoUltimaPagina(rodape, largura - 18, 15);
    return r;
}

} // namespace talvex::reports
