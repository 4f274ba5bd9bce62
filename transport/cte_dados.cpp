/*
 * Holds the working data of a CT-e: its header, documents, detail rows and instalments, all on the
 * connection passed in. Imports and posted rows change what the header's figures rest on, and
 * RecalcularTotais then derives the rest in a fixed order: header totals, quantity rows, component
 * rows, taxes. Recalculating and posting detail rows need the header under edit, and a new header
 * that is complete is saved before a detail row is posted. Instalments are generated separately,
 * by CalcularParcelas, from the amount to receive.
 */
#include "transport/cte_dados.h"

#include "data/colunas_cliente.h"
#include "finance/dao_recebimentos.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_normal.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "transport/cadastro_transporte.h"
#include "transport/dao_cte.h"
#include "transport/transport_exceptions.h"
#include "transport/transporte_util.h"

#include <QDateTime>

namespace talvex::transport {

// padroesICMS picks the first two entries by position, so a new entry must not go before them. The
// last two share the code 90, so the two digits alone do not identify an entry.
const QStringList& SituacoesICMS() {
    static const QStringList l{QStringLiteral("00 - TRIBUTAÇÃO NORMAL ICMS"),
                               QStringLiteral("01 - SIMPLES NACIONAL"),
                               QStringLiteral("20 - TRIBUTAÇÃO COM BC REDUZIDA DO ICMS"),
                               QStringLiteral("40 - ICMS ISENÇÃO"),
                               QStringLiteral("41 - ICMS NÃO TRIBUTADA"),
                               QStringLiteral("51 - ICMS DIFERIDO"),
                               QStringLiteral("60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA"),
                               QStringLiteral("90 - ICMS OUTROS"),
                               QStringLiteral("90 - ICMS OUTRA UF")};
    return l;
}

const QStringList& TiposDemaisDoc() {
    static const QStringList l{QStringLiteral("00 - Declaração"), QStringLiteral("10 - Dutoviário"),
                               QStringLiteral("59 - CF-e SAT"), QStringLiteral("65 - NFC-e"),
                               QStringLiteral("99 - Outros")};
    return l;
}

const QStringList& UnidadesCarga() {
    static const QStringList l{QStringLiteral("M3"),      QStringLiteral("KG"),     QStringLiteral("TON"),
                               QStringLiteral("UNIDADE"), QStringLiteral("LITROS"), QStringLiteral("MMBTU")};
    return l;
}

// In the tax authority's status table 100 is authorised and 101 cancelled; any other code gives
// false.
bool CTeAutorizadoOuCancelado(const QString& statusRet) {
    const QString c = CodigoStatus(statusRet);
    return c == QLatin1String("100") || c == QLatin1String("101");
}

namespace {

double numero(const TField& f) {
    return f.IsNull() ? 0 : f.AsFloat();
}

} // namespace

CteDados::CteDados(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini, const QString& cnpj,
                   const QString& usuario)
    // The parties' columns the document carries, never the person's secret ones.
    : DadosDFe(kFamiliaCTe, conexao, empresa, usuario, std::make_unique<TModeloDAOCTE>(conexao),
               QStringLiteral(R"(select %1 from public."CADCLI" order by "RAZAOSOC")")
                   .arg(talvex::data::ColunasCliente(conexao))),
      m_ini(ini), m_cnpj(cnpj) {
    NovaConsulta(conexao, m_componentes, m_dsComponentes, DSComponentes, false);
    NovaConsulta(conexao, m_quantidades, m_dsQuantidades, DSQuantidades, false);
    NovaConsulta(conexao, m_veiculosCTe, m_dsVeiculosCTe, DSVeiculosCTe, false);
    NovaConsulta(conexao, m_demaisDoc, m_dsDemaisDoc, DSDemaisDoc, false);
    NovaConsulta(conexao, m_parcelas, m_dsParcelas, DSParcelas, false);
    NovaConsulta(conexao, m_cfop, m_dsCFOP, DSCFOP, true);
    NovaConsulta(conexao, m_formas, m_dsFormasPagto, DSFormasPagto, true);
    NovaConsulta(conexao, m_deptos, m_dsDepartamentos, DSDepartamentos, true);
    m_pessoa = std::make_unique<TDBQuery>(&conexao);
    m_pessoaUpdate = std::make_unique<TDBQuery>(&conexao);
    m_pessoaQuery = std::make_unique<TDBQuery>(&conexao);
    m_recebimentos = std::make_unique<TDBQuery>(&conexao);
    m_recQuery = std::make_unique<TDBQuery>(&conexao);
    // m_pessoa takes two places in this list, and pessoaPorDocumento reads the person found from
    // it after a search.
    FPessoaDAO = std::make_unique<TModeloDAOPessoa>(talvex::registers::ConsultasPessoa{
        &conexao, m_pessoa.get(), m_pessoa.get(), m_pessoaUpdate.get(), m_pessoaQuery.get()});
    FModeloDAORecebimentos = std::make_unique<TModeloDAORecebimentos>(
        talvex::finance::ConsultasRecebimentos{&ini, &conexao, m_recebimentos.get(), m_recQuery.get()});
    FModeloDAORecebimentos->Usuario = usuario;

    AbrirSql(*m_cfop, QStringLiteral(R"(select "CODCFOP", "NUMCFOP", "DESCRICAO" from public."CADCFOP" )"
                                     R"(order by "DESCRICAO")"));
    AbrirSql(*m_formas, QStringLiteral(R"(select * from public."CADFORMAPAGTO" order by "DESCFORMAPAGTO")"));
    AbrirSql(*m_deptos, QStringLiteral(R"(select * from public."CADDEPTO" order by "DESCRICAO")"));

    cidadeDoCabecalho("descMunEnv", "descUFEnv", "C_MUN_ENV");
    cidadeDoCabecalho("desc_mun_carrega", "desc_uf_carrega", "C_MUN_INI");
    cidadeDoCabecalho("desc_mun_descarrega", "desc_uf_descarregamento", "C_MUN_FIM");

    detalhe(*m_componentes, "CTE_COMPONENTES", "ID_COMPONENTE", "CODCTE", "DESCRICAO");
    detalhe(*m_quantidades, "CTE_INFQ", "ID_INFQ", "CODCTE", "MEDIDA");
    detalhe(*m_veiculosCTe, "CTE_VEICULOS", "CODCTE_VEICULO", "CODCTE", "PLACA_VEICULO");
    detalhe(*m_demaisDoc, "CTE_DEMAISDOC", "ID_DEMAISDOC", "CODCTE", "NUMERO_DOC");
    // The instalments' table links to the CT-e by CODSERV, not CODCTE, and excluirParcelas deletes
    // by that same column.
    detalhe(*m_parcelas, "VCTOVENDA", "ID_VCTOVENDA", "CODSERV", "PARCELA");
    veiculoDaLinha(*m_veiculosCTe, "CODVEICULO");
    // Completes each instalment as it is posted. CARTAO becomes S only for the two exact card
    // texts. CODFORMAPAGTO comes from the header only when the row has none, while CODCLI is
    // overwritten each time, so the instalment follows the header's CODCLI_TOMADOR.
    m_parcelas->BeforePost = [this](TDataSet& d) {
        const QString tipo = d.FieldByName(QStringLiteral("TIPOPAGTO")).AsString().trimmed();
        d.FieldByName(QStringLiteral("CARTAO"))
            .SetAsString(tipo == QLatin1String("CARTAO DEBITO") || tipo == QLatin1String("CARTAO CREDITO")
                             ? QStringLiteral("S")
                             : QStringLiteral("N"));
        TField& forma = d.FieldByName(QStringLiteral("CODFORMAPAGTO"));
        if (forma.IsNull())
            forma.SetValue(m_cabecalho->FieldByName(QStringLiteral("CODFORMAPAGTO")).Value());
        d.FieldByName(QStringLiteral("CODCLI"))
            .SetValue(m_cabecalho->FieldByName(QStringLiteral("CODCLI_TOMADOR")).Value());
    };

    // Comes last, once the queries, lookups, detail links and the handler above are in place.
    abrirUltimo();
}

CteDados::~CteDados() = default;

// The cast is unchecked and holds because the constructor hands DadosDFe a TModeloDAOCTE.
TModeloDAOCTE& CteDados::DAO() const {
    return static_cast<TModeloDAOCTE&>(DAODFe());
}

// ---- header ------------------------------------------------------------------------------------------

void CteDados::novoCabecalho(TDBQuery& h) {
    const auto campo = [&h](const char* c) -> TField& { return h.FieldByName(QString::fromLatin1(c)); };
    // Read once so that date and time belong to the same instant. Rebuilding the time from hour,
    // minute and second drops the milliseconds: 10:20:30.456 is kept as 10:20:30.
    const QDateTime agora = QDateTime::currentDateTime();
    campo("DATA").SetAsDateTime(
        QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second())));
    campo("DATA_PREV").SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    campo("BASE_ICMS").SetAsFloat(0);
    campo("ALIQ_ICMS").SetAsFloat(0);
    campo("VALOR_ICMS").SetAsFloat(0);
    campo("FORPAG").SetAsString(QStringLiteral("PAGO"));
    campo("TIPO_CTE").SetAsString(QStringLiteral("NORMAL"));
    campo("TIPO_SERV").SetAsString(QStringLiteral("NORMAL"));
    campo("TOMADOR").SetAsString(QStringLiteral("REMETENTE"));
}

// Collects every missing item instead of stopping at the first, so the user gets one list. With no
// header row the list is empty too, so an empty result alone does not prove that a header exists.
QStringList CteDados::ValidarCabecalho() const {
    QStringList linhas;
    const TDBQuery& h = *m_cabecalho;
    if (!h.Active() || h.IsEmpty())
        return linhas;
    const auto codigo = [&h](const char* c) {
        const TField& f = h.FieldByName(QString::fromLatin1(c));
        return !f.IsNull() && f.AsInteger() > 0;
    };
    if (h.FieldByName(QStringLiteral("NUMCFOP")).AsString().trimmed().isEmpty())
        linhas << QStringLiteral("Informe o CFOP!");
    static const struct {
        const char* coluna;
        const char* mensagem;
    } codigos[] = {{"C_MUN_ENV", "Informe o Cidade de Emissão do CTe!"},
                   {"C_MUN_INI", "Informe o Cidade de Início da Prestação!"},
                   {"C_MUN_FIM", "Informe o Cidade de Término da Prestação!"},
                   {"CODCLI_REMETENTE", "Informe o Remetente!"},
                   {"CODCLI_DEST", "Informe o Destinatário!"}};
    for (const auto& c : codigos)
        if (!codigo(c.coluna))
            linhas << QString::fromUtf8(c.mensagem);
    // numero turns null into 0, so a blank factor and a typed 0 are both reported; either would
    // make its component 0 in atualizarComponentes.
    if (numero(h.FieldByName(QStringLiteral("FATOR_ADEME"))) == 0)
        linhas << QStringLiteral("Informe o Fator Ademe!");
    if (numero(h.FieldByName(QStringLiteral("FATOR_FRETE_PESO"))) == 0)
        linhas << QStringLiteral("Informe o Fator Peso!");
    return linhas;
}

QString CteDados::emitente() const {
    return SomenteNumeros(m_cnpj);
}

// Reverses each instalment's movements and then deletes the rows, with no commit here, so the
// caller decides when the change is final. The delete goes past m_parcelas, which is why
// CalcularParcelas reopens the details afterwards.
void CteDados::excluirParcelas() {
    const int cod = CodCTe();
    TDBQuery parcelas(&m_conexao);
    parcelas.SQL.SetText(
        QStringLiteral(R"(select distinct "PARCELA" from "VCTOVENDA" where "CODSERV" = :cod order by 1)"));
    parcelas.ParamByName(QStringLiteral("cod")).SetAsInteger(cod);
    parcelas.Open();
    // The numbers are copied and the query closed before any reversal runs, so it is not being
    // read while Estorno works on the same instalments.
    QList<int> lista;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next())
        lista << int(parcelas.Fields(0).AsInteger());
    parcelas.Close();
    // The cash, bank and cheque movements of each instalment go first.
    for (int p : lista)
        FModeloDAORecebimentos->Estorno(TOrigemRecebimento::orServico, cod, p);
    m_conexao.ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "CODSERV" = :cod)"),
                      {{QStringLiteral("cod"), cod}});
}

// The argument is ignored: the instalments removed are those of the current header, which must
// therefore be the CT-e being deleted.
void CteDados::apagarOutros(int) {
    excluirParcelas();
}

// ---- detail rows -------------------------------------------------------------------------------------

void CteDados::PrepararDetalhe() {
    prepararCabecalho(QStringLiteral("Clique em Incluir ou Alterar antes de adicionar itens ao CTe."));
}

void CteDados::prepararParaDocumentos() {
    PrepararDetalhe();
}

// Gets the header ready before the row is posted. A header with gaps produces only a warning, if a
// handler is set, and the row is still posted; a complete header that is still being inserted is
// saved first. Outside editing nothing happens.
void CteDados::postarDetalhe(TDBQuery& q) {
    if (!Editando())
        return;
    m_cabecalho->UpdateRecord();
    const QStringList faltam = ValidarCabecalho();
    if (!faltam.isEmpty()) {
        if (AvisoCabecalho)
            AvisoCabecalho(faltam);
    } else if (Inserindo()) {
        SalvarEContinuar();
    }
    if (EmEdicao(q))
        q.Post();
}

void CteDados::PostarComponente() {
    postarDetalhe(*m_componentes);
    // Components are left out of this recalculation: atualizarComponentes would overwrite a
    // hand-typed Frete Peso or Ademe value with weight or cargo value times its factor.
    RecalcularTotais(true, false);
}

void CteDados::PostarQuantidade() {
    postarDetalhe(*m_quantidades);
    // Quantities are left out for the same reason: a PESO row typed by hand would go back to the
    // header's Q_CARGA.
    RecalcularTotais(false, true);
}

void CteDados::excluirLinha(TDBQuery& q, bool quantidades, bool componentes) {
    if (!Editando() || !q.Active() || q.IsEmpty())
        return;
    q.Delete();
    RecalcularTotais(quantidades, componentes);
}

void CteDados::ExcluirComponente() {
    // With components included, a deleted Ademe row would be added again at once.
    excluirLinha(*m_componentes, true, false);
}

void CteDados::ExcluirQuantidade() {
    excluirLinha(*m_quantidades, false, true);
}

void CteDados::totaisDosDocumentos() {
    RecalcularTotais();
}

// Updates the PESO and VOLUMES rows in place, found by MEDIDA, or adds them when absent, so
// repeated calls make no duplicates. Rows with other measures keep their values.
void CteDados::atualizarQuantidades() {
    TDBQuery& q = *m_quantidades;
    TDBQuery& h = *m_cabecalho;
    const auto linha = [&q](const char* medida, const char* unidade, double quantidade) {
        if (q.Locate(QStringLiteral("MEDIDA"), QString::fromLatin1(medida)))
            q.Edit();
        else
            q.Append();
        q.FieldByName(QStringLiteral("UNIDADE")).SetAsString(QString::fromLatin1(unidade));
        q.FieldByName(QStringLiteral("MEDIDA")).SetAsString(QString::fromLatin1(medida));
        q.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(quantidade);
        q.Post();
    };
    // A row still being edited is posted first, as linha moves the cursor to another row.
    if (EmEdicao(q))
        q.Post();
    linha("PESO", "KG", numero(h.FieldByName(QStringLiteral("Q_CARGA"))));
    linha("VOLUMES", "UNIDADE", numero(h.FieldByName(QStringLiteral("QTDE_VOLUME_CARGA"))));
}

// Frete Peso is cargo weight times FATOR_FRETE_PESO, so 1000 at 0.25 gives 250; Ademe is cargo
// value times FATOR_ADEME, so 10000 at 0.003 gives 30. The factors multiply directly, with no
// division by 100. Both rows are matched by their DESCRICAO, so after one is renamed the next
// recalculation adds a fresh row.
void CteDados::atualizarComponentes() {
    TDBQuery& c = *m_componentes;
    TDBQuery& h = *m_cabecalho;
    const auto linha = [&c](const QString& descricao, double valor) {
        if (c.Locate(QStringLiteral("DESCRICAO"), descricao))
            c.Edit();
        else
            c.Append();
        c.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(descricao);
        c.FieldByName(QStringLiteral("VALOR")).SetAsFloat(Arredondar2(valor));
        c.Post();
    };
    if (EmEdicao(c))
        c.Post();
    linha(QStringLiteral("Frete Peso"), numero(h.FieldByName(QStringLiteral("Q_CARGA"))) *
                                            numero(h.FieldByName(QStringLiteral("FATOR_FRETE_PESO"))));
    linha(QStringLiteral("Ademe"), numero(h.FieldByName(QStringLiteral("V_CARGA"))) *
                                       numero(h.FieldByName(QStringLiteral("FATOR_ADEME"))));
}

// The order matters. The header totals come first because the quantity and component rows are
// computed from Q_CARGA, V_CARGA and the volume count; the taxes come last, when the component
// rows are up to date. Each flag lets a caller that has just changed one set of rows by hand keep
// it from being rewritten.
void CteDados::RecalcularTotais(bool quantidades, bool componentes) {
    if (!Editando())
        return;
    const int cod = CodCTe();
    m_dao->AtualizarTotalizadores(cod, *m_cabecalho);
    if (quantidades)
        atualizarQuantidades();
    if (componentes)
        atualizarComponentes();
    DAO().AtualizarImpostos(cod, *m_cabecalho);
}

// As after an import: the cargo totals, its quantities and the factor components follow the documents.
void CteDados::totaisAposVendas() {
    RecalcularTotais();
}

// ---- imports -----------------------------------------------------------------------------------------

QString CteDados::PastaImportacao() const {
    return m_ini.ReadString(QStringLiteral("NFE_XML_CTE"), QStringLiteral("PathXML_") + m_cnpj, QString());
}

// codCli and codCidade are written only when a person is found and otherwise keep their old
// values. A document without digits returns false before any search.
bool CteDados::pessoaPorDocumento(const QString& documento, int& codCli, int& codCidade) {
    const QString digitos = SomenteNumeros(documento);
    if (digitos.isEmpty())
        return false;
    FPessoaDAO->ConsultarPorCpfCnpj(digitos);
    TDBQuery& p = *m_pessoa;
    if (p.IsEmpty())
        return false;
    codCli = int(p.FieldByName(QStringLiteral("CODCLI")).AsInteger());
    codCidade = int(p.FieldByName(QStringLiteral("CODCIDADE")).AsInteger());
    return true;
}

void CteDados::padroesICMS() {
    TDBQuery& h = *m_cabecalho;
    // Only the setting 2 gives the first situation with a 12% rate. A missing setting reads as 0
    // and takes the second, leaving ALIQ_ICMS as it was, which is 0 in a header from
    // novoCabecalho.
    if (m_ini.ReadInteger(QStringLiteral("CRTCTE"), QStringLiteral("Tributacao_") + m_cnpj, 0) == 2) {
        h.FieldByName(QStringLiteral("CST_ICMS")).SetAsString(SituacoesICMS().at(0));
        h.FieldByName(QStringLiteral("ALIQ_ICMS")).SetAsFloat(12);
    } else {
        h.FieldByName(QStringLiteral("CST_ICMS")).SetAsString(SituacoesICMS().at(1));
    }
}

// Fills the parties first, then asks cabecalhoParaImportar for the header, then adds the document.
// The issuer becomes both sender and CODCLI_TOMADOR, and its city both the issuing and the
// starting one; the recipient's city is where the service ends. An ERUVeException raised over a
// party turns into a warning with the file name, and the file is not counted.
void CteDados::importarNFe(const QString& arquivo, ResultadoImportacao& r) {
    TNFe nota;
    if (!LerNFeParaImportar(arquivo, m_empresa, nota, r))
        return;
    TDBQuery& h = *m_cabecalho;
    // A party not yet registered becomes a person; the search then finds it.
    const auto parte = [&](const QString& documento, TTipoCliente tipo, int& cod, int& cidade) {
        // The second search fetches the code and city of the person just added. The client list is
        // then reopened so that lookups in it, such as the name CalcularParcelas needs, can find
        // that person.
        if (!pessoaPorDocumento(documento, cod, cidade)) {
            FPessoaDAO->CadastrarCliente(nota, tipo);
            if (!pessoaPorDocumento(documento, cod, cidade))
                throw ERegistroInvalido(
                    QStringLiteral("A pessoa de CPF/CNPJ %1 não pôde ser cadastrada.").arg(documento));
            AbrirSql(*m_clientes, m_clientes->SQL.Text());
        }
    };
    try {
        int cod = 0, cidade = 0;
        parte(nota.Emit.CNPJCPF, TTipoCliente::tcEmitente, cod, cidade);
        h.FieldByName(QStringLiteral("CODCLI_REMETENTE")).SetAsInteger(cod);
        h.FieldByName(QStringLiteral("CODCLI_TOMADOR")).SetAsInteger(cod);
        h.FieldByName(QStringLiteral("C_MUN_ENV")).SetAsInteger(cidade);
        h.FieldByName(QStringLiteral("C_MUN_INI")).SetAsInteger(cidade);
        parte(nota.Dest.CNPJCPF, TTipoCliente::tcDestinatario, cod, cidade);
        h.FieldByName(QStringLiteral("CODCLI_DEST")).SetAsInteger(cod);
        h.FieldByName(QStringLiteral("C_MUN_FIM")).SetAsInteger(cidade);
    } catch (const ERUVeException& e) {
        r.Avisos << NomeArquivo(arquivo) + QStringLiteral(": ") + e.Message();
        return;
    }
    const std::optional<bool> novo = cabecalhoParaImportar(arquivo, r, true);
    if (!novo)
        return;
    // Only a new header gets the ICMS defaults and the first item's name, cut to 60 characters;
    // notes added to an existing one leave both alone.
    if (*novo) {
        padroesICMS();
        if (nota.Det.Count() > 0)
            h.FieldByName(QStringLiteral("PRODUTO_PREDOMINANTE"))
                .SetAsString(nota.Det[0]->Prod.xProd.left(60));
    }
    // Sums over the volume groups: 10.5 in 3 volumes and 4.5 in 2 give a weight of 15 and 5
    // volumes. A note without groups gives 0 for both.
    double peso = 0;
    qint64 volumes = 0;
    for (int i = 0; i < nota.Transp.Vol.Count(); ++i) {
        peso += nota.Transp.Vol[i]->pesoB.toDouble();
        volumes += nota.Transp.Vol[i]->qVol;
    }
    const QString chave = ChaveDaNFe(nota);
    novoDocumento(nota.Ide.nNF, chave, nota.Total.ICMSTot.vNF.toDouble(), peso, {}, int(volumes));
    ++r.Importados;
}

// Unlike importarNFe, it registers nobody: a party not found leaves its header columns as they
// were, and CODCLI_TOMADOR is not set.
void CteDados::importarCTe(const QString& arquivo, ResultadoImportacao& r) {
    RUVeCTe::TCTe cte;
    if (!LerCTeParaImportar(arquivo, cte, r))
        return;
    TDBQuery& h = *m_cabecalho;
    const QString cfop = QString::number(cte.ide->CFOP);
    // The header holds the CFOP with a dot: 5353 becomes 5.353. A number of another length leaves
    // the column as it was.
    if (cfop.size() == 4)
        h.FieldByName(QStringLiteral("NUMCFOP")).SetAsString(cfop.left(1) + QLatin1Char('.') + cfop.right(3));
    int cod = 0, cidade = 0;
    if (pessoaPorDocumento(cte.rem->CNPJCPF, cod, cidade)) {
        h.FieldByName(QStringLiteral("CODCLI_REMETENTE")).SetAsInteger(cod);
        h.FieldByName(QStringLiteral("C_MUN_ENV")).SetAsInteger(cidade);
        h.FieldByName(QStringLiteral("C_MUN_INI")).SetAsInteger(cidade);
    }
    if (pessoaPorDocumento(cte.dest->CNPJCPF, cod, cidade)) {
        h.FieldByName(QStringLiteral("CODCLI_DEST")).SetAsInteger(cod);
        h.FieldByName(QStringLiteral("C_MUN_FIM")).SetAsInteger(cidade);
    }
    if (pessoaPorDocumento(cte.receb->CNPJCPF, cod, cidade))
        h.FieldByName(QStringLiteral("CODCLI_RECEBEDOR")).SetAsInteger(cod);
    if (pessoaPorDocumento(cte.exped->CNPJCPF, cod, cidade))
        h.FieldByName(QStringLiteral("CODCLI_EXPEDIDOR")).SetAsInteger(cod);
    const std::optional<bool> novo = cabecalhoParaImportar(arquivo, r, true);
    if (!novo)
        return;
    // The tax defaults are for a new header, but the main product below is set from each CT-e
    // imported, so the last one prevails.
    if (*novo)
        padroesICMS();
    const RUVeCTe::TInfCarga& carga = *cte.infCTeNorm->infCarga;
    h.FieldByName(QStringLiteral("PRODUTO_PREDOMINANTE")).SetAsString(carga.proPred.left(60));
    qint64 volumes = 0;
    const double peso = PesoDoCTe(cte, &volumes);
    const QString chave = ChaveDoCTe(cte);
    novoDocumento(cte.ide->nCT, chave, carga.vCarga.toDouble(), peso, {}, int(volumes));
    ++r.Importados;
}

void CteDados::importarArquivo(const QString& arquivo, ResultadoImportacao& r) {
    // Takes the last 44 digits of the whole path, so digits in folder names drop out as long as
    // the key holds the last digits of the file name. The model sits at index 20: 57 goes to the
    // CT-e import, and everything else, including a name with too few digits, to the NF-e one.
    const QString chave = SomenteNumeros(arquivo).right(44);
    if (chave.mid(20, 2) == QLatin1String("57"))
        importarCTe(arquivo, r);
    else
        importarNFe(arquivo, r);
}

void CteDados::DefinirVeiculo(const QString& placa) {
    definirPlaca(*m_veiculosCTe, placa, "CODVEICULO", "PLACA_VEICULO");
}

// ---- instalments -------------------------------------------------------------------------------------

bool CteDados::CalcularParcelas(const std::function<bool(const QString&)>& confirmar) {
    if (!Editando())
        throw ERegistroInvalido(
            QStringLiteral("Clique em Incluir ou Alterar antes de calcular as parcelas."));
    TDBQuery& h = *m_cabecalho;
    h.UpdateRecord();
    TDBQuery& p = *m_parcelas;
    if (EmEdicao(p))
        p.Post();
    const bool temParcelas = p.Active() && !p.IsEmpty();
    const TField& forma = h.FieldByName(QStringLiteral("CODFORMAPAGTO"));
    if (forma.IsNull() || forma.AsInteger() <= 0) {
        // Testing temParcelas first spares the user a question when there is nothing to delete.
        if (!temParcelas || !confirmar(QStringLiteral(
                                "Nenhuma forma de pagto foi selecionada. Todas as parcelas serão excluídas. "
                                "Confirma?")))
            return false;
        excluirParcelas();
        abrirDetalhes();
        return true;
    }
    if (temParcelas) {
        if (!confirmar(QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?")))
            return false;
        excluirParcelas();
        // Reloads m_parcelas, whose rows were deleted by direct SQL, before new ones are generated
        // into it.
        abrirDetalhes();
    }
    const int codForma = int(forma.AsInteger());
    const int qtde =
        m_formas->Lookup(QStringLiteral("CODFORMAPAGTO"), codForma, QStringLiteral("PARC")).toInt();
    const QString tomador =
        m_clientes
            ->Lookup(QStringLiteral("CODCLI"), h.FieldByName(QStringLiteral("CODCLI_TOMADOR")).Value(),
                     QStringLiteral("RAZAOSOC"))
            .toString();
    const TField& dia = h.FieldByName(QStringLiteral("DIAVCTO"));
    const TField& depto = h.FieldByName(QStringLiteral("CODDEPTO"));
    // The new rows go into p itself, so each one posted there passes through the BeforePost
    // handler set in the constructor. An empty department or due day goes as 0.
    FModeloDAORecebimentos->CalcularParcelas(
        tomador, qtde, codForma, depto.IsNull() ? 0 : int(depto.AsInteger()),
        dia.IsNull() ? 0 : int(dia.AsInteger()), CodCTe(),
        Currency(numero(h.FieldByName(QStringLiteral("V_RECEBER")))),
        h.FieldByName(QStringLiteral("DATA")).AsDateTime(), p, DSParcelas);
    return true;
}

} // namespace talvex::transport
