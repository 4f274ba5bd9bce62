// The older quote screen's data: list, header lifecycle, customer and vehicle.
#include "commerce/quotes/orc_dados.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/modelo_dao_orc.h"
#include "commerce/quotes/orcamento_itens_comuns.h"
#include "data/conexao_paralela.h"
#include "platform/base/dialogs.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDateTime>

namespace talvex::commerce {

using comum::campo;
using comum::editandoLinha;
using comum::numero;

namespace {

// The columns of the page "Cliente Sem Cadastro".
const char* const kSemCadastro[] = {"NOME_ORC",   "TEL_ORC", "TEL_ORC_2",      "EMAIL_ORC",
                                    "CIDADE_ORC", "UF_ORC",  "ANO_MODELO_ORC", "PLACA_ORC"};

QDate diaDigitado(const QString& texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

OrcDados::OrcDados(TDBConnection& base, const SessaoOrc& sessao) : m_sessao(sessao) {
    m_conexao = talvex::data::SessaoPropria(base, QStringLiteral("orc-"));
    m_conexao->Connect();
    if (m_sessao.Usuario.isEmpty())
        m_sessao.Usuario = base.User;
    for (auto* q : {&m_vendas, &m_itens, &m_clientes, &m_vendedores, &m_formasPagto, &m_veiculos, &m_produtos,
                    &m_consulta})
        *q = std::make_unique<TDBQuery>(m_conexao.get());
    m_fonteVendas = std::make_unique<TDataSource>(m_vendas.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
    m_fonteClientes = std::make_unique<TDataSource>(m_clientes.get());
    m_fonteVendedores = std::make_unique<TDataSource>(m_vendedores.get());
    m_fonteFormasPagto = std::make_unique<TDataSource>(m_formasPagto.get());
    m_fonteVeiculos = std::make_unique<TDataSource>(m_veiculos.get());
    m_fonteProdutos = std::make_unique<TDataSource>(m_produtos.get());
    m_vendas->UpdateTable = QStringLiteral("ORC");
    m_vendas->KeyFields = QStringLiteral("CODVENDA");
    m_vendas->AfterOpen = [](TDataSet& d) {
        comum::duasCasas({QStringLiteral("SUBTOTAL"), QStringLiteral("DESCONTO"), QStringLiteral("DESCVALOR"),
                          QStringLiteral("TOTAL")})(d);
        d.FieldByName(QStringLiteral("CODVENDA")).DisplayFormat = QStringLiteral("000000");
        d.FieldByName(QStringLiteral("DATA_FIN")).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    };
    m_produtos->AfterOpen =
        comum::duasCasas({QStringLiteral("VALORF"), QStringLiteral("VALORFV"), QStringLiteral("VALOR")});
    m_orcDAO = std::make_unique<TModeloDAOOrc>(*m_conexao, *m_consulta);
    montarItens();
    abrirListas();
    VinculaCodVenda(0);
    if (!m_vendas->IsEmpty()) {
        m_vendas->Last();
        abrirItens(CodVenda());
    }
    ConsultarVeiculo();
    m_conexao->Rollback();
}

OrcDados::~OrcDados() {
    try {
        if (m_conexao->InTransaction() || m_conexao->TransactionLost())
            m_conexao->Rollback();
    } catch (...) { // the session may already be gone; the server rolls back with it
    }
}

void OrcDados::abrirListas() {
    // The columns the screen shows and the rules read, never the whole row (the portal password is not the
    // screen's to read).
    comum::abrir(*m_clientes,
                 QStringLiteral(R"(select "CODCLI", "NOME", "RAZAOSOC", "CPF", "CODFORMAPAGTO_CLI", )"
                                R"("DESC_CLI", "EMAIL" from "CADCLI" order by "RAZAOSOC")"));
    comum::abrir(*m_vendedores, QStringLiteral(R"(select * from "CADVEND" order by "NOME")"));
    comum::abrir(*m_formasPagto, QStringLiteral(R"(select * from "CADFORMAPAGTO" order by "CODFORMAPAGTO")"));
}

int OrcDados::CodVenda() const {
    return (m_vendas->Active() && !m_vendas->IsEmpty()) || m_vendas->State() == TDataSetState::dsInsert
               ? campo(*m_vendas, "CODVENDA").AsInteger()
               : 0;
}

QDate OrcDados::hojeNoServidor() {
    const QVariant hoje = m_conexao->ExecSQLScalar(QStringLiteral("select CURRENT_DATE"));
    return hoje.isNull() ? QDate::currentDate() : hoje.toDate();
}

void OrcDados::abrirCabecalho(int codVenda) {
    comum::abrir(*m_vendas, QStringLiteral(R"(select * from "ORC" where "CODVENDA" = :c)"),
                 {{QStringLiteral("c"), codVenda}});
}

// Work of the browse state stored at once: one transaction of this session, committed, or rolled back on a
// failure that then reaches the caller.
void OrcDados::gravarAgora(const std::function<void()>& trabalho) {
    m_conexao->Rollback();
    m_conexao->StartTransaction();
    try {
        trabalho();
        m_conexao->Commit();
    } catch (...) {
        m_conexao->Rollback();
        throw;
    }
}

void OrcDados::abrirItens(int codVenda) {
    comum::abrir(
        *m_itens,
        QStringLiteral(R"(select * from "ITEMORC" where "CODVENDA" = :c order by "N_ITEM", "ID_ITEMORC")"),
        {{QStringLiteral("c"), codVenda}});
}

void OrcDados::VinculaCodVenda(int codVenda, bool navegador, const QString& dataInicio) {
    if (m_editando) {
        abrirItens(CodVenda());
        return;
    }
    const QDate inicio = dataInicio == QLatin1String(kSemDataInicio) ? QDate() : diaDigitado(dataInicio);
    if (codVenda == 0 || navegador || inicio.isValid()) {
        // The column holds the time of day too: a day runs up to its next midnight.
        const QDate desde = inicio.isValid() ? inicio : hojeNoServidor();
        QString sql = QStringLiteral(R"(select * from "ORC" where "DATA" >= :i)");
        QVariantMap p{{QStringLiteral("i"), QDateTime(desde, QTime(0, 0))}};
        if (!inicio.isValid()) {
            sql += QStringLiteral(R"( and "DATA" < :f)");
            p.insert(QStringLiteral("f"), QDateTime(desde.addDays(1), QTime(0, 0)));
        }
        comum::abrir(*m_vendas, sql + QStringLiteral(R"( order by "CODVENDA")"), p);
        if (!m_vendas->IsEmpty() && (navegador || codVenda > 0))
            m_vendas->Locate(QStringLiteral("CODVENDA"), codVenda);
    } else {
        abrirCabecalho(codVenda);
    }
    if (!m_vendas->IsEmpty())
        codVenda = CodVenda();
    abrirItens(codVenda);
    m_conexao->Rollback();
}

void OrcDados::Navegar(int passo, const QString& dataInicioHost) {
    if (m_editando || !m_vendas->Active() || m_vendas->IsEmpty())
        return;
    if (passo == -2)
        m_vendas->First();
    else if (passo == -1)
        m_vendas->Prior();
    else if (passo == 1)
        m_vendas->Next();
    else
        m_vendas->Last();
    const QString inicio = diaDigitado(dataInicioHost).isValid() ? dataInicioHost.trimmed()
                                                                 : QString::fromLatin1(kSemDataInicio);
    VinculaCodVenda(CodVenda(), true, inicio);
    ConsultarVeiculo();
}

bool OrcDados::ConsultaRapida(const QString& texto) {
    const QString d = talvex::text::onlyDigits(texto).left(9);
    if (d.isEmpty() || m_editando)
        return false;
    VinculaCodVenda(d.toInt());
    if (m_vendas->IsEmpty() || CodVenda() != d.toInt()) {
        ShowMessage(QStringLiteral("Saída não encontrada!"));
        return false;
    }
    ConsultarVeiculo();
    return true;
}

int OrcDados::Incluir() {
    if (m_editando)
        return CodVenda();
    m_conexao->Rollback();
    m_conexao->StartTransaction();
    descricao_filtro.clear();
    aux_cons_prod = 0;
    n_item = 0;
    // The number comes from the counter first; it is used up even when the quote is abandoned.
    const int numero = m_orcDAO->GetSequence();
    const QVariant agora = m_conexao->ExecSQLScalar(QStringLiteral("select LOCALTIMESTAMP(0)"));
    abrirCabecalho(numero);
    m_vendas->Append();
    campo(*m_vendas, "CODVENDA").SetAsInteger(numero);
    campo(*m_vendas, "AV").SetAsInteger(0);
    campo(*m_vendas, "AP").SetAsInteger(0);
    campo(*m_vendas, "DATA")
        .SetAsDateTime(agora.isNull() ? QDateTime::currentDateTime() : agora.toDateTime());
    campo(*m_vendas, "STATUS").SetAsString(QString::fromUtf8(kStatusEmNegociacao));
    campo(*m_vendas, "VALOR_VISTA_PRAZO")
        .SetAsString(QString::fromLatin1(
            m_sessao.ValorVistaPrazo.trimmed() == QLatin1String(kValorVista) ? kValorVista : kValorPrazo));
    if (m_sessao.CodVendedor > 0)
        campo(*m_vendas, "CODVEND").SetAsInteger(m_sessao.CodVendedor);
    m_editando = true;
    m_incluindo = true;
    abrirItens(numero);
    ConsultarVeiculo();
    return numero;
}

bool OrcDados::Alterar() {
    if (m_editando || !m_vendas->Active() || m_vendas->IsEmpty())
        return false;
    const int numero = CodVenda();
    m_conexao->Rollback();
    m_conexao->StartTransaction();
    abrirCabecalho(numero);
    if (m_vendas->IsEmpty()) {
        m_conexao->Rollback();
        VinculaCodVenda(0);
        return false;
    }
    m_vendas->Edit();
    campo(*m_vendas, "AV").SetAsInteger(0);
    campo(*m_vendas, "AP").SetAsInteger(0);
    descricao_filtro.clear();
    aux_cons_prod = 0;
    abrirItens(numero);
    n_item = 0;
    if (!m_itens->IsEmpty()) {
        m_itens->Last();
        n_item = campo(*m_itens, "N_ITEM").AsInteger();
    }
    m_editando = true;
    m_incluindo = false;
    ConsultarVeiculo();
    return true;
}

bool OrcDados::Salvar() {
    if (!m_editando)
        return false;
    if (!itens_orcamento::ClienteEVendedorInformados(*m_vendas))
        return false;
    if (editandoLinha(*m_itens))
        PostarItem();
    CalcularTotais();
    if (campo(*m_vendas, "CODFORMAPAGTO").AsInteger() == 1)
        campo(*m_vendas, "AV").SetAsInteger(1);
    else
        campo(*m_vendas, "AP").SetAsInteger(1);
    const QString placaOrc = campo(*m_vendas, "PLACA_ORC").AsString().trimmed();
    const int veiculo = campo(*m_vendas, "CODVEICULO").AsInteger();
    QString placaVeiculo;
    if (placaOrc.isEmpty() && veiculo > 0 && m_veiculos->Locate(QStringLiteral("CODVEICULO"), veiculo))
        placaVeiculo = campo(*m_veiculos, "PLACA").AsString().trimmed();
    if (!placaOrc.isEmpty()) {
        campo(*m_vendas, "PLACA_CLI").SetAsString(placaOrc);
    } else if (!placaVeiculo.isEmpty()) {
        campo(*m_vendas, "PLACA_CLI").SetAsString(placaVeiculo);
    } else {
        campo(*m_vendas, "PLACA_CLI").SetAsString(QString());
        campo(*m_vendas, "CODVEICULO").Clear();
    }
    // A refused write leaves the edit open as typed.
    m_conexao->RunInSavepoint([&] { m_vendas->Post(); });
    m_conexao->Commit();
    const int numero = CodVenda();
    encerrarEdicao();
    VinculaCodVenda(numero);
    ConsultarVeiculo();
    return true;
}

bool OrcDados::Excluir() {
    if (m_editando || !m_vendas->Active() || m_vendas->IsEmpty())
        return false;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir este orçamento?"), mtConfirmation, mbYesNo,
                   0) != mrYes)
        return false;
    const int numero = CodVenda();
    gravarAgora([&] {
        const QVariantMap p{{QStringLiteral("c"), numero}};
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "ITEMORC" where "CODVENDA" = :c)"), p);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "ORC" where "CODVENDA" = :c)"), p);
    });
    VinculaCodVenda(0);
    if (!m_vendas->IsEmpty()) {
        m_vendas->Last();
        abrirItens(CodVenda());
    }
    ConsultarVeiculo();
    m_conexao->Rollback();
    return true;
}

void OrcDados::Cancelar() {
    const int numero = m_incluindo ? 0 : CodVenda();
    if (editandoLinha(*m_itens))
        m_itens->Cancel();
    if (editandoLinha(*m_vendas))
        m_vendas->Cancel();
    m_conexao->Rollback();
    encerrarEdicao();
    VinculaCodVenda(numero);
    ConsultarVeiculo();
}

bool OrcDados::PodeFechar() {
    if (!m_editando)
        return true;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja sair sem salvar as alterações desta venda?"),
                   mtConfirmation, mbYesNo, 0) != mrYes)
        return false;
    Cancelar();
    return true;
}

void OrcDados::encerrarEdicao() {
    m_editando = false;
    m_incluindo = false;
}

bool OrcDados::Finalizar(const QString& status, const QDate& data) {
    if (m_editando || !m_vendas->Active() || m_vendas->IsEmpty())
        return false;
    const int numero = CodVenda();
    // Today as the workstation sees it, without time, when no date was typed.
    const QDate dia = data.isValid() ? data : QDate::currentDate();
    gravarAgora([&] {
        m_conexao->ExecSQL(
            QStringLiteral(R"(update "ORC" set "STATUS" = :s, "DATA_FIN" = :d where "CODVENDA" = :c)"),
            {{QStringLiteral("s"), status},
             {QStringLiteral("d"), QDateTime(dia, QTime(0, 0))},
             {QStringLiteral("c"), numero}});
    });
    VinculaCodVenda(numero);
    return true;
}

bool OrcDados::ConferirData(const QString& texto) {
    const QString t = texto.trimmed();
    const QDate dia = diaDigitado(t);
    if (!dia.isValid()) {
        ShowMessage(QStringLiteral("Data Inválida!"));
        return false;
    }
    if (m_editando && campo(*m_vendas, "DATA").AsDateTime().date() != dia)
        campo(*m_vendas, "DATA").SetAsDateTime(QDateTime(dia, QTime(0, 0)));
    return true;
}

void OrcDados::SairCliente() {
    if (!m_editando || campo(*m_vendas, "CODCLI").IsNull())
        return;
    const int cli = campo(*m_vendas, "CODCLI").AsInteger();
    comum::abrir(
        *m_consulta,
        QStringLiteral(R"(select "CODFORMAPAGTO_CLI", "DESC_CLI" from "CADCLI" where "CODCLI" = :c)"),
        {{QStringLiteral("c"), cli}});
    const int forma = m_consulta->IsEmpty() ? 0 : m_consulta->Fields(0).AsInteger();
    const double desconto = m_consulta->IsEmpty() ? 0 : numero(m_consulta->Fields(1));
    m_consulta->Close();
    TField& pagto = campo(*m_vendas, "CODFORMAPAGTO");
    if (forma >= 1)
        pagto.SetAsInteger(forma);
    else if (cli == 1)
        pagto.SetAsInteger(1);
    else
        pagto.Clear();
    campo(*m_vendas, "DESCONTO").SetAsFloat(desconto > 0 ? desconto : 0);
    if (cli != 0)
        for (const char* c : kSemCadastro)
            campo(*m_vendas, c).Clear();
}

bool OrcDados::PosicionarCliente() {
    const bool temVenda = m_vendas->Active() && (!m_vendas->IsEmpty() || editandoLinha(*m_vendas));
    if (!temVenda || campo(*m_vendas, "CODCLI").IsNull())
        return false;
    // Code 0 is a customer without register: nothing to find.
    const int cli = campo(*m_vendas, "CODCLI").AsInteger();
    if (cli <= 0)
        return false;
    if (m_clientes->Locate(QStringLiteral("CODCLI"), cli))
        return true;
    abrirListas();
    if (!m_editando)
        m_conexao->Rollback();
    return m_clientes->Locate(QStringLiteral("CODCLI"), cli);
}

void OrcDados::SairNomeSemCadastro() {
    if (m_editando && !campo(*m_vendas, "NOME_ORC").AsString().trimmed().isEmpty())
        campo(*m_vendas, "CODCLI").SetAsInteger(0);
}

void OrcDados::ConsultarVeiculo() {
    const bool temVenda = m_vendas->Active() && (!m_vendas->IsEmpty() || editandoLinha(*m_vendas));
    const int cli =
        temVenda && !campo(*m_vendas, "CODCLI").IsNull() ? campo(*m_vendas, "CODCLI").AsInteger() : -1;
    QString sql = QStringLiteral(R"(select "CODVEICULO", "CODCLI", "MODELO", "NMOTOR", "NCHASSI", "PLACA", )"
                                 R"("ANOMODELO", "COR" from "CADVEICULO" where "CODCLI" = :cli)");
    QVariantMap p{{QStringLiteral("cli"), cli}};
    if (!m_editando) {
        sql += QStringLiteral(R"( and "CODVEICULO" = :v)");
        p.insert(QStringLiteral("v"), temVenda ? campo(*m_vendas, "CODVEICULO").AsInteger() : -1);
    }
    comum::abrir(*m_veiculos, sql + QStringLiteral(R"( order by "MODELO", "CODVEICULO")"), p);
    if (!m_editando)
        m_conexao->Rollback();
}

bool OrcDados::BuscarPlaca(const QString& placa) {
    if (!m_editando || placa.trimmed().isEmpty())
        return false;
    comum::abrir(*m_veiculos,
                 QStringLiteral(R"(select "CODVEICULO", "CODCLI", "MODELO", "NMOTOR", "NCHASSI", "PLACA", )"
                                R"("ANOMODELO", "COR" from "CADVEICULO" where "CODCLI" = :cli and )"
                                R"(upper("PLACA") = upper(:placa) order by "CODVEICULO" limit 1)"),
                 {{QStringLiteral("cli"),
                   campo(*m_vendas, "CODCLI").IsNull() ? -1 : campo(*m_vendas, "CODCLI").AsInteger()},
                  {QStringLiteral("placa"), placa.trimmed()}});
    if (m_veiculos->IsEmpty()) {
        campo(*m_vendas, "CODVEICULO").Clear();
        return false;
    }
    campo(*m_vendas, "CODVEICULO").SetAsInteger(campo(*m_veiculos, "CODVEICULO").AsInteger());
    return true;
}

void OrcDados::LimparVeiculo() {
    if (m_editando)
        campo(*m_vendas, "CODVEICULO").Clear();
}

} // namespace talvex::commerce
