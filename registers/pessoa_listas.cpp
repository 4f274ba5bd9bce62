/*
 * Loads the lists that hang on the current person and writes image rows and seller links for that
 * person. A load takes its key from CodigoPessoa or from its caller and hands table, condition and
 * parameters to abrir, which fills an entity kept in Listas; the rows are then read back through
 * accessors such as Veiculos and Vendedores. Image rows go through the dataset itself, while
 * seller links go through a TModeloDAOPessoa built on m_vinculos, so the seller list has to be
 * loaded again after a change. The result list and the invoice parameters are only read here.
 */
#include "registers/pessoa_dados.h"
#include "registers/pessoa_dados_listas.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"

namespace talvex::registers {

// ---- lists of the person -----------------------------------------------------------------------------

void PessoaDados::CarregarReferencias() {
    const int cod = CodigoPessoa();
    // Without a person nothing is opened or closed, so the dataset stays as the last load left it.
    // The two empty arguments of abrir are the join and the grouping.
    if (cod > 0)
        abrir(*m_l->referencias, QStringLiteral(R"("REFCOMERCIAL")"), QStringLiteral("*"), {},
              QStringLiteral(R"("CODCLI" = :codcli)"), {}, QStringLiteral(R"("CODREF")"),
              {{QStringLiteral("codcli"), cod}});
}

void PessoaDados::CarregarContas() {
    const int cod = CodigoPessoa();
    if (cod > 0)
        abrir(*m_l->contas, QStringLiteral(R"("CADCCCLI")"), QStringLiteral("*"), {},
              QStringLiteral(R"("CODCLI" = :codcli)"), {}, QStringLiteral(R"("NUMBANCO")"),
              {{QStringLiteral("codcli"), cod}});
}

// Unlike the other lists of the person, this one closes its dataset when the edition or the code
// rules it out, so the vehicles of a person shown before do not linger.
void PessoaDados::CarregarVeiculos(int codCli, const QString& filtro) {
    if (Edicao != QLatin1String("Talvex")) {
        Veiculos().Close();
        return;
    }
    if (codCli <= 0) {
        Veiculos().Close();
        return;
    }
    QString cond = QStringLiteral(R"("CODCLI" = :codcli)");
    TParamValues params{{QStringLiteral("codcli"), codCli}};
    if (!filtro.isEmpty()) {
        // The outer parentheses keep the three alternatives inside the person's condition; without
        // them a matching plate would bring in vehicles of other people.
        cond += QStringLiteral(
            R"( and ( ("PLACA" like (:padrao)) or ("MODELO" like (:padrao)) or ("RENAVAM" like (:padrao)) ))");
        params.Add(QStringLiteral("padrao"), u'%' + filtro + u'%');
    }
    abrir(*m_l->veiculos, QStringLiteral(R"("CADVEICULO")"), QStringLiteral("*"), {}, cond, {},
          QStringLiteral(R"("PLACA")"), params);
}

// Code 0 stands for no current row and makes CarregarVeiculos close the list.
void PessoaDados::CarregarVeiculosDaConsulta() {
    const TDBQuery& c = Consulta();
    CarregarVeiculos(c.Active() && !c.IsEmpty() ? c.FieldByName(QStringLiteral("CODCLI")).AsInteger() : 0);
}

void PessoaDados::CarregarImagens() {
    const int cod = CodigoPessoa();
    if (cod > 0)
        abrir(*m_l->imagens, QStringLiteral(R"("IMAGEM_VEICULO")"), QStringLiteral("*"), {},
              QStringLiteral(R"("CODCLI" = :codcli)"), {}, QStringLiteral(R"("ID_IMAGEM_VEICULO")"),
              {{QStringLiteral("codcli"), cod}});
}

void PessoaDados::CarregarVendedores() {
    const int cod = CodigoPessoa();
    // The link table only restricts the rows; v.* returns the seller's own columns, among them the
    // CODVEND that ExcluirVendedor reads from the current row.
    if (cod > 0)
        abrir(*m_l->vendedores, QStringLiteral(R"("CADVEND" as v, "ITEM_CLIENTE_VEND" icv)"),
              QStringLiteral("v.*"), {},
              QStringLiteral(R"(icv."CODCLI" = :codcli and v."CODVEND" = icv."CODVEND")"), {},
              QStringLiteral(R"(v."NOME")"), {{QStringLiteral("codcli"), cod}});
}

// An empty filter becomes '%%', and COALESCE turns a null description into '', so brands without a
// description are listed too.
void PessoaDados::CarregarMarcas(const QString& filtro) {
    abrir(*m_l->marcas, QStringLiteral(R"("VEICULO_MARCA")"), QStringLiteral("*"), {},
          QStringLiteral(R"(COALESCE("DESCRICAO_MARCA", '') like :padrao)"), {},
          QStringLiteral(R"("DESCRICAO_MARCA")"), {{QStringLiteral("padrao"), u'%' + filtro + u'%'}});
}

void PessoaDados::CarregarCargos(const QString& filtro) {
    abrir(*m_l->cargo, QStringLiteral(R"("CARGO")"), QStringLiteral("*"), {},
          QStringLiteral(R"(COALESCE("DESCRICAO", '') like :padrao)"), {}, QStringLiteral(R"("DESCRICAO")"),
          {{QStringLiteral("padrao"), u'%' + filtro + u'%'}});
}

void PessoaDados::AdicionarImagem(const QString& caminho) {
    const int cod = CodigoPessoa();
    if (cod <= 0)
        throw ERUVeException(QStringLiteral("Selecione uma pessoa!"));
    TDBQuery& img = Imagens();
    // Append needs an open dataset, so the person's images are loaded first when no earlier step
    // did it.
    if (!img.Active())
        CarregarImagens();
    const TDBQuery& v = Veiculos();
    img.Append();
    img.FieldByName(QStringLiteral("CODCLI")).SetAsInteger(cod);
    // The image is tied to the current vehicle when there is one; otherwise CODVEICULO is left
    // unset and the image belongs to the person alone.
    if (v.Active() && !v.IsEmpty())
        img.FieldByName(QStringLiteral("CODVEICULO"))
            .SetValue(v.FieldByName(QStringLiteral("CODVEICULO")).Value());
    img.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(caminho);
    try {
        img.Post();
    } catch (...) {
        // Cancel takes the dataset out of insert mode before the rollback, and the rethrow lets
        // the caller report the failure.
        img.Cancel();
        m_controller->Conexao()->Rollback();
        throw;
    }
}

// Does nothing without an open person. City, name and document are taken from the person's record
// as it stands in the dataset.
void PessoaDados::AdicionarVendedor(int codVend, const QString& nomeVend) {
    const TDBQuery& p = Pessoa();
    if (!p.Active() || CodigoPessoa() <= 0)
        return;
    TModeloDAOPessoa dao(m_vinculos);
    dao.VincularClienteVendedor(
        QString::number(codVend), p.FieldByName(QStringLiteral("CODCIDADE")).AsString(),
        QString::number(CodigoPessoa()), nomeVend, p.FieldByName(QStringLiteral("NOME")).AsString(),
        p.FieldByName(QStringLiteral("CPF")).AsString());
    CarregarVendedores();
}

void PessoaDados::ExcluirVendedor() {
    const TDBQuery& v = Vendedores();
    // The link removed is that of the list's current row, so an empty list leaves nothing to do.
    if (!v.Active() || v.IsEmpty())
        return;
    TModeloDAOPessoa dao(m_vinculos);
    dao.ExcluirClienteVendedor(v.FieldByName(QStringLiteral("CODVEND")).AsString(),
                               QString::number(CodigoPessoa()));
    CarregarVendedores();
}

QString PessoaDados::PastaImagens() const {
    const TDBQuery& p = *m_l->paramNF->GetQuery();
    if (!p.Active() || p.IsEmpty())
        return {};
    // FindField gives null when the column is absent, which counts as an unset folder.
    const TField* f = p.FindField(QStringLiteral("CAM_IMG_VEIC"));
    return f ? f->AsString().trimmed() : QString();
}

QList<QVariantMap> PessoaDados::LinhasDaLista(const QList<int>& linhas) const {
    const TDBQuery& c = Consulta();
    QList<QVariantMap> r;
    if (!c.Active())
        return r;
    // An empty selection means the whole list as fetched so far, not the total of the search.
    QList<int> todas = linhas;
    if (todas.isEmpty())
        for (int i = 0; i < c.RecordCount(); ++i)
            todas << i;
    const QStringList campos = c.FieldNames();
    for (int i : todas) {
        QVariantMap linha;
        // Keys are upper-cased so that callers can look a column up without regard to the case the
        // query returned.
        for (const QString& campo : campos)
            linha.insert(campo.toUpper(), c.ValueAt(i, campo));
        r << linha;
    }
    return r;
}

} // namespace talvex::registers
