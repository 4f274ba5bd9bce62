// The service-order document: the record's lifecycle, numbering, header rules and searches.
#include "services/prestserv_dados.h"

#include "data/colunas_cliente.h"
#include "data/conexao_paralela.h"
#include "data/gravacao_incerta.h"
#include "finance/movimentos.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "services/prestserv_renovacao.h"
#include "services/servicos_comuns.h"

#include <QDateTime>
#include <QVector>

namespace talvex::services {

using comum::abrir;
using comum::campo;
using comum::editandoLinha;
using comum::soDigitos;
using comum::valor;

namespace {
// Passed with the order number to both travarEdicao and liberarEdicao, so the pair names the lock.
// The value has to be the same on every workstation, or two of them could edit one order at once.
constexpr int kClasseTravaOS = 0x4F535256; // "OSRV"
} // namespace

// Rounds to whole cents, ties going to the even cent. Raw values count ten-thousandths, so raw
// 12350 (1.2350) has remainder 50 on an odd 123 and becomes 1.24, while 12250 stays at 1.22. The
// remainder keeps the sign of the raw value, so -12350 mirrors this and gives -1.24.
Currency ArredondaCentavos(Currency v) {
    const qint64 raw = v.raw();
    qint64 centavos = raw / 100;
    const qint64 resto = raw % 100; // same sign as raw
    if (resto > 50 || (resto == 50 && (centavos % 2) != 0))
        ++centavos;
    else if (resto < -50 || (resto == -50 && (centavos % 2) != 0))
        --centavos;
    return Currency::fromRaw(centavos * 100);
}

// A percentage surcharge takes precedence over the fixed one. SairAcrescimoPercentual also writes
// the percentage's amount to ACRESCIMO, so adding both here would charge it twice.
Currency TotalGeralOS(Currency subTotal, Currency acrescimoP, Currency acrescimo, Currency descValor) {
    // With a subtotal of 200.00, 10 percent and a discount of 5.00 this gives 1.10 * 200 - 5 =
    // 215.00. The discount is taken after the surcharge, and only this branch rounds, since
    // multiplying can leave fractions of a cent.
    if (acrescimoP > Currency())
        return ArredondaCentavos((Currency(1) + acrescimoP / Currency(100)) * subTotal - descValor);
    return subTotal + acrescimo - descValor;
}

// Prepares every dataset on a session of its own and ends with today's orders on screen. The
// lookup fields are declared before the row datasets are opened, and products and employees are
// loaded before the first rows that look them up.
PrestServDados::PrestServDados(TDBConnection& base, const SessaoServicos& sessao)
    : m_base(base), m_sessao(sessao) {
    // The edit lock and the uncommitted rows live in this separate session, so the rollbacks made
    // throughout this class do not touch work pending on `base`.
    m_conexao = talvex::data::SessaoPropria(base, QStringLiteral("servicos-"));
    m_conexao->Connect();
    if (m_sessao.Usuario.isEmpty())
        m_sessao.Usuario = base.User;
    for (auto* q : {&m_servicos, &m_itens, &m_itensServ, &m_vcto, &m_veiculos, &m_produtos, &m_clientes,
                    &m_vendedores, &m_consulta, &m_cadProd})
        *q = std::make_unique<TDBQuery>(m_conexao.get());
    m_fonteServicos = std::make_unique<TDataSource>(m_servicos.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
    m_fonteItensServ = std::make_unique<TDataSource>(m_itensServ.get());
    m_fonteVcto = std::make_unique<TDataSource>(m_vcto.get());
    m_fonteVeiculos = std::make_unique<TDataSource>(m_veiculos.get());
    m_fonteProdutos = std::make_unique<TDataSource>(m_produtos.get());
    m_fonteClientes = std::make_unique<TDataSource>(m_clientes.get());
    m_fonteVendedores = std::make_unique<TDataSource>(m_vendedores.get());
    m_servicos->UpdateTable = QStringLiteral("SERVICOS");
    m_servicos->KeyFields = QStringLiteral("CODSERV");
    m_itens->UpdateTable = QStringLiteral("SERVITEMVENDA");
    m_itens->KeyFields = QStringLiteral("ID_SERVITEMVENDA");
    m_itensServ->UpdateTable = QStringLiteral("SERVITEM");
    m_itensServ->KeyFields = QStringLiteral("ID_SERVITEM");
    m_vcto->UpdateTable = QStringLiteral("VCTOVENDA");
    m_vcto->KeyFields = QStringLiteral("ID_VCTOVENDA");
    m_produtos->PageSize = 200;
    // The rows show the product's description and the row employee's name.
    m_itens->AddLookupField(QStringLiteral("DescProduto"), TFieldType::ftString, QStringLiteral("CODPROD"),
                            m_cadProd.get(), QStringLiteral("CODPROD"), QStringLiteral("DESCRICAO"), 120);
    m_itensServ->AddLookupField(QStringLiteral("DescServico"), TFieldType::ftString,
                                QStringLiteral("CODITEM"), m_cadProd.get(), QStringLiteral("CODPROD"),
                                QStringLiteral("DESCRICAO"), 120);
    m_itensServ->AddLookupField(QStringLiteral("NomeTecnico"), TFieldType::ftString,
                                QStringLiteral("CODVEND"), m_vendedores.get(), QStringLiteral("CODVEND"),
                                QStringLiteral("NOME"), 100);
    abrir(*m_cadProd, QStringLiteral(R"(select "CODPROD", "DESCRICAO" from "CADPROD" order by "CODPROD")"));

    m_opcoes = talvex::data::OpcoesDaEmpresa::Ler(*m_conexao, m_sessao.CodEmpresa);
    CidadeObraPadrao = m_opcoes.Texto(QStringLiteral("OS_CIDADE_OBRA_PADRAO"));
    CepObraPadrao = m_opcoes.Texto(QStringLiteral("OS_CEP_OBRA_PADRAO"));
    abrirClientes();
    VendedorAtivo();
    VinculaCodServ(0);
    // Ends the transaction the opening reads started, so an idle screen holds none open. The other
    // methods that read and then wait for the user do the same.
    m_conexao->Rollback();
}

// An edit still open is discarded: the rollback comes first, then the lock is released. Nothing
// may escape a destructor, hence the catch for everything.
PrestServDados::~PrestServDados() {
    try {
        if (m_conexao->InTransaction() || m_conexao->TransactionLost())
            m_conexao->Rollback();
        liberarEdicao();
    } catch (...) { // the session may already be gone; the server drops its locks with it
    }
}

// Announces each stage of a save or deletion just before it runs. The listener is optional, and it
// is called while the transaction is still open.
void PrestServDados::passo(const char* nome) {
    if (OnPasso)
        OnPasso(QString::fromLatin1(nome));
}

// Gives 0 when no order is current. The insert state is tested separately because an order being
// added has its number in the edit buffer before any row is stored.
int PrestServDados::CodServ() const {
    return (m_servicos->Active() && !m_servicos->IsEmpty()) || m_servicos->State() == TDataSetState::dsInsert
               ? campo(*m_servicos, "CODSERV").AsInteger()
               : 0;
}

void PrestServDados::abrirCabecalho(int codServ) {
    abrir(*m_servicos, QStringLiteral(R"(select * from "SERVICOS" where "CODSERV" = :c)"),
          {{QStringLiteral("c"), codServ}});
}

// Loads all the detail rows of one order, and the header and the rows stay in step only if callers
// pass the header's own number. A new order's number matches no rows yet, so its grids open empty
// but ready for typing.
void PrestServDados::abrirLinhas(int codServ) {
    const QVariantMap c{{QStringLiteral("c"), codServ}};
    abrir(*m_itens,
          QStringLiteral(R"(select * from "SERVITEMVENDA" where "CODSERV" = :c order by "ID_SERVITEMVENDA")"),
          c);
    abrir(*m_itensServ,
          QStringLiteral(R"(select * from "SERVITEM" where "CODSERV" = :c order by "ID_SERVITEM")"), c);
    abrir(*m_vcto, QStringLiteral(R"(select * from "VCTOVENDA" where "CODSERV" = :c order by "PARCELA")"), c);
    // The grids show money with two decimals and quantities without trailing zeros, as they are typed.
    const auto formato = [](TDBQuery& q, std::initializer_list<const char*> colunas, const char* mascara) {
        for (const char* coluna : colunas)
            if (TField* f = q.FindField(QString::fromLatin1(coluna)))
                f->DisplayFormat = QString::fromLatin1(mascara);
    };
    for (TDBQuery* q : {m_itens.get(), m_itensServ.get()}) {
        formato(*q, {"ITEMVEN_PRECO", "DESC_ITEM", "TOTAL_CUSTO"}, "#,##0.00");
        formato(*q, {"ITEMVEN_QTDE"}, "#,##0.###");
    }
    formato(*m_vcto, {"VALOR"}, "#,##0.00");
    formato(*m_vcto, {"VCTO"}, "dd/mm/yyyy");
    if (BancoHoras) {
        // Layout 4 counts fractional hours where the rental layout counts whole days.
        formato(*m_itens, {"QTDE_DIA"}, "0.00");
        abrirBancoHoras(codServ);
    }
    if (m_renovacoes)
        m_renovacoes->Abrir(codServ);
}

// The columns the login may read: a plain user may not read the customer's portal password.
void PrestServDados::abrirClientes() {
    abrir(*m_clientes, QStringLiteral(R"(select %1 from "CADCLI" order by "NOME")")
                           .arg(talvex::data::ColunasCliente(*m_conexao)));
}

// A product registered after m_cadProd was loaded is missing from it, and the rows' description
// lookup would stay blank. Reloading only on a miss avoids fetching the whole list for each
// product typed.
void PrestServDados::localizarProduto(int codProd) {
    if (!m_cadProd->Locate(QStringLiteral("CODPROD"), codProd))
        m_cadProd->Refresh();
}

// Chooses the orders shown, then loads the rows of the current one. Code 0 lists today's orders, a
// valid date lists those from that day on, the navigator flag lists and then positions, and a
// plain code opens that order alone. During an edit the header is left untouched, because
// reopening it would lose what was typed.
void PrestServDados::VinculaCodServ(int codServ, bool clickDBNavigator, const QDate& dataInicio) {
    if (!m_editando) {
        if (codServ == 0 || clickDBNavigator || dataInicio.isValid()) {
            // The column holds the time of day too: the server's day is the range up to its next midnight.
            if (dataInicio.isValid())
                abrir(*m_servicos,
                      QStringLiteral(
                          R"(select * from "SERVICOS" where "DATAEMISSAO" >= :i order by "CODSERV")"),
                      {{QStringLiteral("i"), QDateTime(dataInicio, QTime(0, 0))}});
            else
                abrir(*m_servicos, QStringLiteral(R"(select * from "SERVICOS" where "DATAEMISSAO" >= )"
                                                  R"(CURRENT_DATE and "DATAEMISSAO" < CURRENT_DATE + 1 )"
                                                  R"(order by "CODSERV")"));
            // An order issued on another day is not in today's list, so the search can miss. The
            // code is therefore read back from the current row below, which keeps the detail rows
            // on the header actually shown.
            if (!m_servicos->IsEmpty() && (clickDBNavigator || codServ > 0))
                m_servicos->Locate(QStringLiteral("CODSERV"), codServ);
            if (!m_servicos->IsEmpty())
                codServ = CodServ();
        } else {
            abrirCabecalho(codServ);
        }
    }
    abrirLinhas(m_editando ? CodServ() : codServ);
    ConsultaVeiculos(-1);
}

// Only one workstation alters or deletes an order at a time. The lock lives with this session until the
// edit ends.
bool PrestServDados::travarEdicao(int codServ) {
    // A refused lock returns false with nothing changed here. The rollback after a granted one
    // closes only the transaction, since the lock belongs to the session and outlasts it.
    if (!talvex::data::comum::travarEdicao(*m_conexao, kClasseTravaOS, codServ,
                                           QStringLiteral("OS em edição em outra estação!")))
        return false;
    m_conexao->Rollback();
    m_travada = codServ;
    return true;
}

// Can be called more than once, as m_travada at 0 means no lock is held. The number is cleared
// before the server call, so a failing unlock is not tried again by the destructor.
void PrestServDados::liberarEdicao() {
    if (m_travada == 0)
        return;
    const int cod = m_travada;
    m_travada = 0;
    talvex::data::comum::liberarEdicao(*m_conexao, kClasseTravaOS, cod);
}

// Starts a new order and returns its number. While an edit is open it returns the number of that
// order instead, and 0 means the lock was refused.
int PrestServDados::Incluir() {
    if (m_editando)
        return CodServ();
    m_conexao->Rollback();
    // The number alone is committed: it is used up whether or not the order is saved.
    int numero = 0;
    try {
        numero = m_conexao->ExecSQLScalar(QStringLiteral("select talvex_proximo_codserv()")).toInt();
        m_conexao->Commit();
    } catch (...) {
        m_conexao->Rollback();
        throw;
    }
    if (!travarEdicao(numero))
        return 0;
    // Opening for -1 brings the table's columns without a row, which leaves an empty dataset for
    // the new record to be appended to.
    abrirCabecalho(-1);
    m_servicos->Append();
    // Midnight of today, so both dates start without a time of day. VinculaCodServ counts midnight
    // as part of the day, so the order appears in today's list once saved.
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    campo(*m_servicos, "CODSERV").SetAsInteger(numero);
    campo(*m_servicos, "DATAEMISSAO").SetAsDateTime(hoje);
    campo(*m_servicos, "DATAPREVENTREGA").SetAsDateTime(hoje);
    campo(*m_servicos, "PAGO").SetAsString(QStringLiteral("N"));
    campo(*m_servicos, "STATUS").SetAsString(QStringLiteral("EM ABERTO"));
    campo(*m_servicos, "SERVICO_MUNICIPIO_TOMADOR_NFSE").SetAsBoolean(false);
    // The sort puts the session's company first and falls back to the lowest company code when it
    // has no row, so one query covers both cases.
    const QString lista =
        m_conexao
            ->ExecSQLScalar(QStringLiteral(R"(select "VALOR_VISTA_PRAZO" from "CADEMP" order by )"
                                           R"(("CODEMP" = :c) desc, "CODEMP" limit 1)"),
                            {{QStringLiteral("c"), m_sessao.CodEmpresa}})
            .toString()
            .trimmed();
    // Only the exact text "Valor Vista" is kept. An empty, null or different setting becomes
    // "Valor Prazo".
    campo(*m_servicos, "VALOR_VISTA_PRAZO")
        .SetAsString(lista == QLatin1String("Valor Vista") ? lista : QStringLiteral("Valor Prazo"));
    campo(*m_servicos, "DESC_SERVICOS").SetAsString(QStringLiteral("O.S. Nº: %1\r\n").arg(numero));
    // The amounts start at zero rather than null, so an order saved without items still holds real
    // numbers in its totals.
    for (const char* c :
         {"TOTALVENDA", "TOTALSERV", "TOTAL_CM", "DESCONTO", "DESCVALOR", "ACRESCIMO", "ACRESCIMO_P"})
        campo(*m_servicos, c).SetAsCurrency(Currency());
    if (m_sessao.CodVendedor > 0)
        campo(*m_servicos, "CODVEND").SetAsInteger(m_sessao.CodVendedor);
    if (Locacao) {
        campo(*m_servicos, "DATA_SOLICITACAO").SetAsDateTime(QDateTime::currentDateTime());
        campo(*m_servicos, "TIPO_OS").SetAsString(QStringLiteral("LOCAÇÃO"));
        campo(*m_servicos, "VALOR_VISTA_PRAZO").SetAsString(QStringLiteral("Valor Vista"));
        campo(*m_servicos, "CHECKLIST")
            .SetAsString(
                m_conexao->ExecSQLScalar(QStringLiteral(R"(select "OS_SOLICITACAO" from "PARAM_NF" limit 1)"))
                    .toString()
                    .left(200));
        // The city option is free text. Anything that is not a positive whole number leaves
        // CODCIDADE unset: "12" is used, while "", "abc" and "0" are skipped.
        if (bool ok = false; CidadeObraPadrao.trimmed().toInt(&ok) > 0 && ok)
            campo(*m_servicos, "CODCIDADE").SetAsInteger(CidadeObraPadrao.trimmed().toInt());
        if (!CepObraPadrao.trimmed().isEmpty())
            campo(*m_servicos, "CEP").SetAsString(CepObraPadrao.trimmed().left(10));
    }
    // Set before VendedorAtivo runs below, because that query offers only active employees while
    // an edit is open. With m_gravadas empty, the save counts the order's full quantities as new
    // stock movement.
    m_editando = true;
    m_incluindo = true;
    m_gravadas.clear();
    abrirClientes(); // customers registered since the screen opened
    descricao_filtro.clear();
    aux_cons_prod = 0;
    auxtransp = 0;
    abrirLinhas(numero);
    VendedorAtivo();
    return numero;
}

// Sums the order's quantities by product, so a product on several rows gets one entry: 2.500 and
// 1.500 give "4". The sums travel as text, which keeps the database's exact decimals instead of
// passing them through floating point.
QMap<int, QString> PrestServDados::quantidadesGravadas(int codServ) {
    QMap<int, QString> r;
    abrir(*m_consulta,
          QStringLiteral(R"(select x.p, trim_scale(sum(x.q))::text from (%1) x group by x.p order by x.p)")
              .arg(quantidadesDasLinhas()),
          {{QStringLiteral("c"), codServ}});
    for (; !m_consulta->Eof(); m_consulta->Next())
        r.insert(m_consulta->Fields(0).AsInteger(), m_consulta->Fields(1).AsString());
    m_consulta->Close();
    return r;
}

// Opens the order shown for editing. The lock is taken first and the header read again after it,
// since another workstation may have changed or deleted the order after it was put on screen.
bool PrestServDados::Alterar() {
    if (m_editando || !m_servicos->Active() || m_servicos->IsEmpty())
        return false;
    const int numero = CodServ();
    if (!travarEdicao(numero))
        return false;
    abrirCabecalho(numero);
    // The order was deleted in the meantime. The lock is given back here because no edit begins
    // that would release it later.
    if (m_servicos->IsEmpty()) {
        liberarEdicao();
        ShowMessage(QStringLiteral("OS não encontrada!"));
        return false;
    }
    // What the order holds as saved, under the lock: the save moves stock by the difference.
    m_gravadas = quantidadesGravadas(numero);
    m_servicos->Edit();
    m_editando = true;
    m_incluindo = false;
    abrirClientes();
    descricao_filtro.clear();
    aux_cons_prod = 0;
    abrirLinhas(numero);
    VendedorAtivo();
    return true;
}

QString PrestServDados::MensagemConexaoPerdida() {
    return QStringLiteral(
        "Erro ao salvar: a conexão com o banco de dados caiu (o servidor parou ou a rede "
        "falhou) e nada desta O.S. foi gravado. Os dados digitados continuam na tela: quando "
        "o servidor voltar, confira-os e inclua ou altere a O.S. novamente; se ele não voltar, "
        "chame o responsável pelo servidor.");
}

// Runs the questions and checks first, then writes everything in one transaction. After a false
// the edit normally goes on as typed. If the connection was lost, or the commit was not confirmed
// as stored, the edit has ended as well, so callers must look at the editing state and not only at
// the result.
bool PrestServDados::Salvar() {
    if (!m_editando)
        return false;
    TDBQuery& s = *m_servicos;
    if (Locacao) {
        // Answering Yes means the user wants to fill in the missing part: its tab is shown and the
        // save stops. Answering No lets the save carry on without it.
        const auto perguntar = [&](const QString& texto, const QString& aba) {
            if (MessageDlg(texto, mtConfirmation, mbYesNo, 0) != mrYes)
                return false;
            if (OnMostrarAba)
                OnMostrarAba(aba);
            return true;
        };
        if ((!m_vcto->Active() || m_vcto->IsEmpty()) &&
            perguntar(QStringLiteral("Deseja incluir Financeiro?"), QStringLiteral("Financeiro")))
            return false;
        if (campo(s, "RUA").AsString().trimmed().isEmpty() &&
            perguntar(QStringLiteral("Deseja incluir Informações da Obra?"),
                      QStringLiteral("Informações da Obra")))
            return false;
    }
    // A renewal still typed is written with its instalment before the order.
    if (m_renovacoes && editandoLinha(m_renovacoes->ZQRenovacao()) && !m_renovacoes->GravarRenovacao())
        return false;
    // Rows still being typed have to be posted before the stock step and the instalment check
    // below, otherwise the last row typed would be left out of the save.
    try {
        PostarItem(false);
        PostarItem(true);
        if (m_vcto->Active() && editandoLinha(*m_vcto))
            m_vcto->Post();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro ao salvar: ") + e.Message());
        return false;
    }
    // Customer and employee are checked before any stock is moved, so a missing one only shows a
    // message and the edit continues.
    if (campo(s, "CODCLI").IsNull()) {
        ShowMessage(QStringLiteral("Informe o Nome do Cliente!"));
        return false;
    }
    if (campo(s, "CODVEND").IsNull()) {
        ShowMessage(QStringLiteral("Informe o Funcionário Responsável!"));
        return false;
    }
    const int cod = CodServ();
    // Copies the header as typed before anything is written. Post takes the dataset out of edit
    // mode and a failure undoes the stored row, so this copy is what refills the screen
    // afterwards.
    QVector<QVariant> digitado;
    for (int k = 0; k < s.FieldCount(); ++k)
        digitado << s.Fields(k).Value();
    try {
        // The save's writes are one savepoint: a failure undoes all of them and the edit goes on as typed.
        m_conexao->RunInSavepoint([&] {
            QStringList itens;
            try {
                passo("estoque");
                // A new order compares against an empty map and an altered one against what
                // Alterar read under the lock. For a product saved with 5 and now at 7, only the
                // difference of 2 is moved.
                moverEstoque(m_incluindo ? QMap<int, QString>() : m_gravadas, cod, false, &itens);
            } catch (const std::exception& e) {
                // The save stops with the stock as it was before the rows, naming the products it moved.
                if (!Locacao)
                    throw;
                throw ERUVeException(
                    QStringLiteral("Erro ao atualizar estoque: ") + QString::fromUtf8(e.what()) +
                    (itens.isEmpty() ? QString()
                                     : QStringLiteral("\n Item: ") + itens.join(QStringLiteral(", "))));
            }
            passo("cabecalho");
            campo(s, "AP").SetAsInteger(1);
            // Needs both instalments and a payment form: an order with three instalments but no
            // form chosen is stored as false.
            campo(s, "FINANCEIRO_EFETIVADO")
                .SetAsBoolean(!m_vcto->IsEmpty() && campo(s, "CODFORMAPAGTO").AsInteger() > 0);
            campo(s, "OPERADOR").SetAsString(m_sessao.Usuario.left(40));
            s.Post();
            if (m_renovacoes)
                m_renovacoes->AtualizarCliente();
            passo("fim");
        });
        // The commit stays outside the savepoint. An error before it can be undone with the edit
        // kept alive, while an unanswered commit leaves the outcome unknown and is handled on its
        // own below.
        m_conexao->Commit();
    } catch (const ECommitUnknown& e) {
        // The COMMIT got no answer: the server tells on the next session whether the order is stored.
        // Stored, it ends as a save (the stored rows read back are the order now).
        const QString documento = QStringLiteral("A O.S. nº %1").arg(cod);
        const talvex::data::TGravacao g = talvex::data::DesfechoDaGravacao(
            *m_conexao, e, m_incluindo, QStringLiteral(R"(select 1 from "SERVICOS" where "CODSERV" = :c)"),
            {{QStringLiteral("c"), cod}});
        m_travada = 0; // the server dropped the lock with the session
        m_conexao->UnpinSession();
        // Not stored and still uncertain both end the edit, but with different messages, because
        // after an uncertain outcome the user must not be told that nothing was saved.
        if (g != talvex::data::TGravacao::Gravada) {
            m_editando = false;
            m_incluindo = false;
            m_gravadas.clear();
            ShowMessage(g == talvex::data::TGravacao::NaoGravada ? MensagemConexaoPerdida()
                                                                 : talvex::data::MensagemIncerta(documento));
            return false;
        }
        // m_travada is already 0 here, so this only resets the editing state and sends no unlock
        // to a session that no longer holds the lock.
        encerrarEdicao();
        VinculaCodServ(cod);
        VendedorAtivo();
        m_conexao->Rollback();
        ShowMessage(talvex::data::MensagemGravada(documento));
        return true;
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what());
        // The transaction survived, so only the savepoint was undone. The lock, the rows posted
        // earlier in the edit and the editing state all remain, and the user can correct the order
        // and save again.
        if (m_conexao->InTransaction() && !m_conexao->TransactionLost()) {
            // The header as typed again, on the row as the edit's transaction holds it.
            if (s.State() == TDataSetState::dsBrowse || !s.Active()) {
                // An undone insert left no stored row, so the order is appended afresh. An altered
                // order still has its row, which is reopened and put back into edit.
                if (m_incluindo) {
                    abrirCabecalho(-1);
                    s.Append();
                } else {
                    abrirCabecalho(cod);
                    s.Edit();
                }
                // Only stored, writable columns are refilled, as lookup fields take their values
                // from other datasets and cannot be assigned.
                for (int k = 0; k < s.FieldCount() && k < digitado.size(); ++k)
                    if (s.Fields(k).FieldKind() == TFieldKind::fkData && !s.Fields(k).ReadOnly)
                        s.Fields(k).SetValue(digitado[k]);
            }
            // The rental layout's stock error already carries its own heading, so the general one
            // is not put in front of it.
            ShowMessage(texto.startsWith(QStringLiteral("Erro ao atualizar estoque: "))
                            ? texto
                            : QStringLiteral("Erro ao salvar: ") + texto);
            return false;
        }
        // The session is gone with the edit's rows: the order stays on screen as typed, unsaved.
        m_editando = false;
        m_incluindo = false;
        m_gravadas.clear();
        m_travada = 0;
        m_conexao->UnpinSession();
        ShowMessage(MensagemConexaoPerdida());
        return false;
    }
    // The edit has to end before the order is reloaded. VinculaCodServ leaves the header alone
    // while m_editando is set, and VendedorAtivo would still leave out inactive employees.
    encerrarEdicao();
    VinculaCodServ(cod);
    VendedorAtivo();
    m_conexao->Rollback();
    return true;
}

void PrestServDados::encerrarEdicao() {
    m_editando = false;
    m_incluindo = false;
    m_gravadas.clear();
    liberarEdicao();
}

// Deletes the order shown together with its stock and finance effects, all in one transaction. The
// lock is taken only after the user confirms, so an unanswered question does not block other
// workstations.
bool PrestServDados::Excluir() {
    if (m_editando || !m_servicos->Active() || m_servicos->IsEmpty())
        return false;
    const int cod = CodServ();
    // An order whose NFS-e was issued stays, as the database's guard keeps it.
    const QString motivo =
        m_conexao
            ->ExecSQLScalar(
                QStringLiteral(
                    R"(select talvex_motivo_exclusao_servico(s) from "SERVICOS" s where s."CODSERV" = :c)"),
                {{QStringLiteral("c"), cod}})
            .toString();
    // Closes the read before the question appears, so no transaction stays open while the user
    // decides. An empty or null reason lets the deletion go on.
    m_conexao->Rollback();
    if (!motivo.isEmpty()) {
        ShowMessage(motivo);
        return false;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir este serviço?"), mtConfirmation, mbYesNo,
                   0) != mrYes)
        return false;
    if (!travarEdicao(cod))
        return false;
    try {
        const QVariantMap c{{QStringLiteral("c"), cod}};
        passo("estoque");
        // Must run before the rows are deleted, since the quantities to return are read from them.
        // They are read under the lock, so they match what is stored rather than what the screen
        // last showed.
        moverEstoque(quantidadesGravadas(cod), cod, true);
        abrir(*m_consulta,
              QStringLiteral(R"(select distinct "PARCELA" from "VCTOVENDA" where "CODSERV" = :c order by 1)"),
              c);
        QList<int> parcelas;
        for (; !m_consulta->Eof(); m_consulta->Next())
            parcelas << m_consulta->Fields(0).AsInteger();
        m_consulta->Close();
        // The instalment numbers were collected in full and the query closed first. Each one's
        // finance entries are reversed while its VCTOVENDA row still exists.
        for (int p : parcelas) {
            passo("parcela");
            talvex::finance::EstornarMovimentos(*m_conexao, talvex::finance::TOrigemMovimento::omServico, cod,
                                                p);
        }
        passo("exclusao");
        // The dependent rows go first and SERVICOS last, so no detail row is left pointing to a
        // missing order at any step.
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "CODSERV" = :c)"), c);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "SERVITEMVENDA" where "CODSERV" = :c)"), c);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "SERVITEM" where "CODSERV" = :c)"), c);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "SERVICOS_VINCULADO" where "CODSERV" = :c)"), c);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "SERVICOS_RENOVACAO" where "CODSERV" = :c)"), c);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "SERVICOS" where "CODSERV" = :c)"), c);
        m_conexao->Commit();
    } catch (const std::exception& e) {
        // Rolling back restores stock, finance entries and rows together. The order is then
        // reloaded, so the screen shows it as it is still stored.
        if (m_conexao->InTransaction() || m_conexao->TransactionLost())
            m_conexao->Rollback();
        liberarEdicao();
        ShowMessage(QStringLiteral("Erro ao excluir: ") + QString::fromUtf8(e.what()));
        VinculaCodServ(cod);
        m_conexao->Rollback();
        return false;
    }
    liberarEdicao();
    VinculaCodServ(0);
    m_conexao->Rollback();
    return true;
}

// Drops the edit and shows the stored order again. A new order was never stored, so 0 is used and
// today's list opens; its number was committed by Incluir and is not reused.
void PrestServDados::Cancelar() {
    const int numero = m_incluindo ? 0 : CodServ();
    // Open rows are cancelled before the rollback, details first and header last, so no dataset is
    // left in edit mode on rows the rollback undoes. Rows already posted are undone by the
    // rollback itself.
    for (TDBQuery* d : {m_itens.get(), m_itensServ.get(), m_vcto.get(), m_servicos.get()})
        if (d->Active() && editandoLinha(*d))
            d->Cancel();
    m_conexao->Rollback();
    encerrarEdicao();
    VinculaCodServ(numero);
    m_conexao->Rollback();
}

// Returns true when the screen may close. Confirming discards the edit through Cancelar, which
// also frees the order for other workstations.
bool PrestServDados::PodeSair() {
    if (!m_editando)
        return true;
    if (MessageDlg(QStringLiteral(
                       "Tem certeza que deseja sair sem salvar as alterações desta prestação de serviço?"),
                   mtConfirmation, mbYesNo, 0) != mrYes)
        return false;
    Cancelar();
    return true;
}

// Services plus products, before surcharge and discount. An order being added counts even though
// its dataset may still report itself empty; without any order the result is zero.
Currency PrestServDados::SubTotal() const {
    if (!m_servicos->Active() || (m_servicos->IsEmpty() && !editandoLinha(*m_servicos)))
        return Currency();
    return valor(*m_servicos, "TOTALSERV") + valor(*m_servicos, "TOTALVENDA");
}

Currency PrestServDados::TotalGeral() const {
    if (!m_servicos->Active() || (m_servicos->IsEmpty() && !editandoLinha(*m_servicos)))
        return Currency();
    return TotalGeralOS(SubTotal(), valor(*m_servicos, "ACRESCIMO_P"), valor(*m_servicos, "ACRESCIMO"),
                        valor(*m_servicos, "DESCVALOR"));
}

// Turns the discount percentage into DESCVALOR, the amount TotalGeral subtracts: 8 percent of
// 250.00 gives 20.00. A zero percentage leaves an amount typed by hand as it is.
void PrestServDados::SairDescontoPercentual() {
    if (m_editando && valor(*m_servicos, "DESCONTO") > Currency())
        campo(*m_servicos, "DESCVALOR")
            .SetAsCurrency(SubTotal() * valor(*m_servicos, "DESCONTO") / Currency(100));
}

// Works on the subtotal alone, like the discount, so neither percentage builds on the other:
// 200.00 with 10 percent of each gives 220.00 - 20.00 = 200.00.
void PrestServDados::SairAcrescimoPercentual() {
    if (m_editando && valor(*m_servicos, "ACRESCIMO_P") > Currency())
        campo(*m_servicos, "ACRESCIMO")
            .SetAsCurrency(SubTotal() * valor(*m_servicos, "ACRESCIMO_P") / Currency(100));
}

// False means the focus should stay on the customer. The checks go from a missing customer to a
// blocked one and then to one that conflicts with the instalments; outside an edit nothing is
// checked.
bool PrestServDados::SairCliente() {
    if (!m_editando)
        return true;
    TField& cli = campo(*m_servicos, "CODCLI");
    if (cli.IsNull()) {
        ShowMessage(QStringLiteral("Selecione o nome do cliente antes de prosseguir!!!"));
        return false;
    }
    abrir(*m_consulta,
          QStringLiteral(
              R"(select coalesce("BLOQUEADO", false), "DADOS_ADIC" from "CADCLI" where "CODCLI" = :c)"),
          {{QStringLiteral("c"), cli.AsInteger()}});
    // A null flag counts as not blocked, and so does a customer code that finds no row.
    const bool bloqueado = !m_consulta->IsEmpty() && m_consulta->Fields(0).AsBoolean();
    const QString obs = m_consulta->IsEmpty() ? QString() : m_consulta->Fields(1).AsString();
    m_consulta->Close();
    if (bloqueado) {
        ShowMessage(QStringLiteral("Cliente bloqueado! Observações: ") + obs);
        return false;
    }
    // The instalments carry the customer's code too, so changing the customer would leave them
    // under the old one. The field is put back to the instalments' customer until they are
    // deleted.
    if (!m_vcto->IsEmpty() && cli.AsInteger() != campo(*m_vcto, "CODCLI").AsInteger()) {
        ShowMessage(
            QStringLiteral("Excluir todas as parcelas antes de alterar o cliente!\rProcedimento para "
                           "excluir: selecione a parcela e pressione Ctrl + Delete em seguida clique em Ok"));
        cli.SetAsInteger(campo(*m_vcto, "CODCLI").AsInteger());
        return false;
    }
    return true;
}

// During an edit, -1 lists all the customer's active vehicles to choose from. In other cases only
// the order's own vehicle is listed, and a different aValue only selects this narrow form. Without
// an order the parameters are null, which match no row.
void PrestServDados::ConsultaVeiculos(int aValue) {
    const bool todos = m_editando && aValue == -1;
    const bool temOrdem = m_servicos->Active() && (!m_servicos->IsEmpty() || editandoLinha(*m_servicos));
    abrir(
        *m_veiculos,
        QStringLiteral(R"(select * from "CADVEICULO" where "CODCLI" = :c and not coalesce("INATIVO", false) )"
                       R"(%1 order by "MODELO", "CODVEICULO")")
            .arg(todos ? QString() : QStringLiteral(R"(and "CODVEICULO" = :v)")),
        todos
            ? QVariantMap{{QStringLiteral("c"), temOrdem ? campo(*m_servicos, "CODCLI").Value() : QVariant()}}
            : QVariantMap{
                  {QStringLiteral("c"), temOrdem ? campo(*m_servicos, "CODCLI").Value() : QVariant()},
                  {QStringLiteral("v"), temOrdem ? campo(*m_servicos, "CODVEICULO").Value() : QVariant()}});
}

// Fills customer, vehicle and requester from a plate typed during an edit, and returns true only
// when it did. An empty plate clears the vehicle only on an order without a customer, so passing
// through the field does not alter a filled order.
bool PrestServDados::SairPlaca(const QString& placa,
                               const std::function<void(const QString&)>& consultaClientes) {
    if (!m_editando)
        return false;
    const QString p = placa.trimmed().toUpper();
    if (p.isEmpty()) {
        if (campo(*m_servicos, "CODCLI").IsNull())
            campo(*m_servicos, "CODVEICULO").Clear();
        return false;
    }
    const QVariantMap pp{{QStringLiteral("p"), p}};
    const int donos =
        m_conexao
            ->ExecSQLScalar(QStringLiteral(R"(select count(*) from "CADVEICULO" where "PLACA" = :p )"
                                           R"(and not coalesce("INATIVO", false))"),
                            pp)
            .toInt();
    // Answering No does not stop the search: it goes on and takes the single vehicle the query
    // below ranks first.
    if (PerguntarVariosDonos(donos)) {
        if (consultaClientes)
            consultaClientes(p);
        return false;
    }
    // The outer join keeps vehicles that never had an order, and these sort first; otherwise the
    // highest order number wins. If one vehicle's last order is 120 and another with the same
    // plate has none, the second is taken, with an empty requester.
    abrir(*m_consulta,
          QStringLiteral(
              R"(select v."CODCLI", v."CODVEICULO", s."SOLICITANTE", s."OBS" from "CADVEICULO" v )"
              R"(left outer join "SERVICOS" s on s."CODVEICULO" = v."CODVEICULO" where v."PLACA" = :p )"
              R"(and not coalesce(v."INATIVO", false) order by s."CODSERV" desc nulls first limit 1)"),
          pp);
    if (m_consulta->IsEmpty()) {
        m_consulta->Close();
        // The plate is not registered as active, so the vehicle is cleared while a customer
        // already chosen is kept.
        campo(*m_servicos, "CODVEICULO").Clear();
        return false;
    }
    QString solicitante = m_consulta->Fields(2).AsString();
    if (m_opcoes.Ligada(QStringLiteral("OS_SOLICITANTE_COM_OBS")))
        solicitante += QLatin1Char(' ') + m_consulta->Fields(3).AsString();
    if (solicitante.isEmpty())
        campo(*m_servicos, "SOLICITANTE").Clear();
    else
        campo(*m_servicos, "SOLICITANTE").SetAsString(solicitante.left(200));
    campo(*m_servicos, "CODCLI").SetAsInteger(m_consulta->Fields(0).AsInteger());
    campo(*m_servicos, "CODVEICULO").SetAsInteger(m_consulta->Fields(1).AsInteger());
    m_consulta->Close();
    // Runs after CODCLI is set, since the vehicle list is filtered by the order's customer and
    // would otherwise still show the previous one's.
    ConsultaVeiculos(-1);
    return true;
}

// With no match or just one the question is not shown and the result is false, so callers go
// straight on.
bool PrestServDados::PerguntarVariosDonos(int donos) {
    return donos > 1 &&
           ApplicationMessageBox(QStringLiteral("Foram encontrados mais de 1 cliente com a mesma placa "
                                                "ativa.\rDeseja abrir a consulta de clientes?"),
                                 QStringLiteral("Atenção"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Keeps only the digits, so "12.345" searches for 12345. It does nothing during an edit. A miss
// leaves the screen without an order, because the header was already reopened for the number.
bool PrestServDados::PesquisarOS(const QString& texto) {
    const QString d = soDigitos(texto);
    if (d.isEmpty() || m_editando)
        return false;
    bool ok = false;
    // Nine digits at most fit an int, as 999999999 is below 2147483647. The fallback of -1 opens
    // an empty header and so ends in the not-found message.
    const int n = d.left(9).toInt(&ok);
    VinculaCodServ(ok ? n : -1);
    m_conexao->Rollback();
    if (m_servicos->IsEmpty()) {
        ShowMessage(QStringLiteral("OS não encontrada!"));
        return false;
    }
    return true;
}

// Finds the order number by the invoice number first and opens the order only on a match, so
// unlike PesquisarOS a miss leaves the current order on screen. If several orders carry the
// number, the lowest code is opened.
bool PrestServDados::PesquisarNFSe(const QString& texto) {
    const QString d = soDigitos(texto);
    if (d.isEmpty() || m_editando)
        return false;
    const QVariant cod = m_conexao->ExecSQLScalar(
        QStringLiteral(R"(select "CODSERV" from "SERVICOS" where "NFSE" = :n order by "CODSERV" limit 1)"),
        {{QStringLiteral("n"), d}});
    if (cod.isNull()) {
        m_conexao->Rollback();
        ShowMessage(QStringLiteral("NFSe não encontrada!"));
        return false;
    }
    VinculaCodServ(cod.toInt());
    m_conexao->Rollback();
    return true;
}

// Outside an edit inactive employees are listed too, so older orders still show their names. It
// has to be called again whenever an edit starts or ends, because the filter follows m_editando at
// the time of the call.
void PrestServDados::VendedorAtivo() {
    abrir(*m_vendedores,
          QStringLiteral(R"(select * from "CADVEND" %1 order by "NOME")")
              .arg(m_editando ? QStringLiteral(R"(where not coalesce("INATIVO", false))") : QString()));
}

} // namespace talvex::services
