#include "transport/mdfe_dados.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_normal.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_reader.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "transport/cadastro_transporte.h"
#include "transport/dao_mdfe.h"
#include "transport/transport_exceptions.h"
#include "transport/transporte_util.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace talvex::transport {

bool ChaveDeNFe(const QString& chave) {
    return SomenteNumeros(chave).mid(20, 2) == QLatin1String("55");
}

QString CodigoStatus(const QString& statusRet) {
    return statusRet.trimmed().left(3);
}

bool ManifestoEncerradoOuAutorizado(const QString& statusRet) {
    const QString c = CodigoStatus(statusRet);
    return c == QLatin1String("100") || c == QLatin1String("101") || c == QLatin1String("132");
}

namespace {

// What a file to import holds, told by its root element; the key in the file's name decides only for a
// file that does not read as XML (its reader then names the fault).
enum class TipoArquivo { NFe, CTe, Outro };

TipoArquivo tipoArquivo(const QString& caminho, QString& raiz) {
    QFile f(caminho);
    if (f.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&f);
        while (!xml.atEnd() && !xml.isStartElement())
            xml.readNext();
        if (xml.isStartElement()) {
            raiz = xml.name().toString();
            if (raiz == QLatin1String("nfeProc") || raiz == QLatin1String("NFe"))
                return TipoArquivo::NFe;
            if (raiz == QLatin1String("cteProc") || raiz == QLatin1String("CTe"))
                return TipoArquivo::CTe;
            return TipoArquivo::Outro;
        }
    }
    return SomenteNumeros(caminho).right(44).mid(20, 2) == QLatin1String("57") ? TipoArquivo::CTe
                                                                               : TipoArquivo::NFe;
}

} // namespace

MdfeDados::MdfeDados(TDBConnection& conexao, const TDataSet& empresa, const QString& usuario)
    : m_conexao(conexao), m_empresa(empresa), m_usuario(usuario),
      m_dao(std::make_unique<TModeloDAOMDFE>(conexao)) {
    NovaConsulta(conexao, m_cabecalho, m_dsCabecalho, DSCabecalho, false);
    NovaConsulta(conexao, m_documentos, m_dsDocumentos, DSDocumentos, false);
    NovaConsulta(conexao, m_reboques, m_dsReboques, DSReboques, false);
    NovaConsulta(conexao, m_percurso, m_dsPercurso, DSPercurso, false);
    NovaConsulta(conexao, m_componentes, m_dsComponentes, DSComponentes, false);
    NovaConsulta(conexao, m_parcelas, m_dsParcelas, DSParcelas, false);
    NovaConsulta(conexao, m_veiculos, m_dsVeiculos, DSVeiculos, true);
    NovaConsulta(conexao, m_condutores, m_dsCondutores, DSCondutores, true);
    NovaConsulta(conexao, m_cidades, m_dsCidades, DSCidades, true);
    NovaConsulta(conexao, m_clientes, m_dsClientes, DSClientes, true);
    NovaConsulta(conexao, m_lista, m_dsLista, DSLista, true);
    DSCabecalho->AutoEdit = false;

    AbrirSql(*m_cidades,
             QStringLiteral(R"(select "CODCIDADE", "CODUF", "DESCRICAO", "UF" from public."CADCIDADE" )"
                            R"(order by "DESCRICAO", "UF")"));
    AbrirSql(*m_veiculos, QStringLiteral(R"(select * from public."VEICULOS" order by "PLACA")"));
    AbrirSql(*m_condutores, QStringLiteral(R"(select * from public."CONDUTORES" order by "NOME")"));
    // The payee list: the columns the payment group sends, never the person's secret ones.
    AbrirSql(*m_clientes,
             QStringLiteral(R"(select "CODCLI", "RAZAOSOC", "CPF" from "CADCLI" order by "RAZAOSOC")"));

    TDBQuery& h = *m_cabecalho;
    h.UpdateTable = QStringLiteral(R"("MDFE")");
    h.KeyFields = QStringLiteral("CODMDFE");
    const auto cidade = [&](const char* nome, const char* chave, const char* coluna, int tamanho) {
        LookupCidade(h, *m_cidades, nome, chave, coluna, tamanho);
    };
    cidade("desc_mun_carrega", "C_MUN_CARREGA", "DESCRICAO", 40);
    cidade("desc_uf_carrega", "C_MUN_CARREGA", "UF", 2);
    cidade("desc_mun_descarrega", "C_MUN_DESCARREGA", "DESCRICAO", 40);
    cidade("desc_uf_descarregamento", "C_MUN_DESCARREGA", "UF", 2);

    const auto detalhe = [this](TDBQuery& q, const char* tabela, const char* chave) {
        ConfigurarDetalhe(q, tabela, chave, "CODMDFE", [this] { return CodMDFe(); });
    };
    detalhe(*m_documentos, "MDFE_NFE", "CODMDFE_NFE");
    detalhe(*m_reboques, "MDFE_REBOQUES", "CODREBOQUE");
    detalhe(*m_percurso, "MDFE_PERCURSO", "CODMDFE_PERCURSO");
    detalhe(*m_componentes, "MDFE_COMPONENTES", "ID_COMPONENTE");
    detalhe(*m_parcelas, "MDFE_PARCELAS", "ID_PARCELA");
    m_percurso->BeforePost = [](TDataSet& d) {
        TField& uf = d.FieldByName(QStringLiteral("UFPER"));
        uf.SetAsString(uf.AsString().trimmed().toUpper());
    };
    const auto reboque = [this](const char* nome, const char* coluna, TFieldType tipo) {
        m_reboques->AddLookupField(QString::fromLatin1(nome), tipo, QStringLiteral("CODVEICULO_REBOQUE"),
                                   m_veiculos.get(), QStringLiteral("CODVEICULO"),
                                   QString::fromLatin1(coluna));
    };
    reboque("placa_reboque_veiculo", "PLACA", TFieldType::ftString);
    reboque("tara_reboque", "TARA", TFieldType::ftInteger);
    reboque("cap_kg_reboque", "CAP_KG", TFieldType::ftInteger);
    reboque("cap_m3_reboque", "CAP_M3", TFieldType::ftInteger);

    AbrirManifesto(m_conexao.ExecSQLScalar(QStringLiteral(R"(select max("CODMDFE") from "MDFE")")).toInt());
    PesquisarLista({}, {}, 0);
    m_conexao.Commit();
}

MdfeDados::~MdfeDados() = default;

TDBQuery& MdfeDados::Cabecalho() const {
    return *m_cabecalho;
}
TDBQuery& MdfeDados::Documentos() const {
    return *m_documentos;
}
TDBQuery& MdfeDados::Reboques() const {
    return *m_reboques;
}
TDBQuery& MdfeDados::Percurso() const {
    return *m_percurso;
}
TDBQuery& MdfeDados::Componentes() const {
    return *m_componentes;
}
TDBQuery& MdfeDados::Parcelas() const {
    return *m_parcelas;
}
TDBQuery& MdfeDados::Veiculos() const {
    return *m_veiculos;
}
TDBQuery& MdfeDados::Condutores() const {
    return *m_condutores;
}
TDBQuery& MdfeDados::Cidades() const {
    return *m_cidades;
}
TDBQuery& MdfeDados::Clientes() const {
    return *m_clientes;
}
TDBQuery& MdfeDados::Lista() const {
    return *m_lista;
}

// ---- header ------------------------------------------------------------------------------------------

int MdfeDados::CodMDFe() const {
    return CodigoCabecalho(*m_cabecalho, QStringLiteral("CODMDFE"));
}

bool MdfeDados::Editando() const {
    return EmEdicao(*m_cabecalho);
}

bool MdfeDados::Inserindo() const {
    return m_cabecalho->State() == TDataSetState::dsInsert;
}

void MdfeDados::AbrirManifesto(int codMDFe) {
    AbrirCabecalho(*m_cabecalho, QStringLiteral("MDFE"), QStringLiteral("CODMDFE"), codMDFe);
    abrirDetalhes();
}

void MdfeDados::abrirDetalhes() {
    const int cod = CodMDFe();
    const auto abrir = [cod](TDBQuery& q, const char* tabela, const char* ordem) {
        AbrirDetalhe(q, tabela, "CODMDFE", ordem, cod);
    };
    abrir(*m_documentos, "MDFE_NFE", "N_NFE");
    abrir(*m_reboques, "MDFE_REBOQUES", "PLACA_REBOQUE");
    abrir(*m_percurso, "MDFE_PERCURSO", "CODMDFE_PERCURSO");
    abrir(*m_componentes, "MDFE_COMPONENTES", "DESCRICAO");
    abrir(*m_parcelas, "MDFE_PARCELAS", "PARCELA");
}

bool MdfeDados::LocalizarPorCodigo(int codMDFe) {
    if (Editando())
        return false;
    AbrirManifesto(codMDFe);
    m_conexao.Commit();
    return CodMDFe() > 0;
}

bool MdfeDados::LocalizarPorNumero(int numero) {
    if (Editando())
        return false;
    const QVariant cod =
        m_conexao.ExecSQLScalar(QStringLiteral(R"(select max("CODMDFE") from "MDFE" where "N_MDFE" = :p1)"),
                                {{QStringLiteral("p1"), numero}});
    return LocalizarPorCodigo(cod.isNull() ? 0 : cod.toInt());
}

void MdfeDados::Navegar(int passo) {
    if (Editando())
        return;
    const QVariant cod =
        CodigoVizinho(m_conexao, QStringLiteral("MDFE"), QStringLiteral("CODMDFE"), passo, CodMDFe());
    if (!cod.isNull())
        LocalizarPorCodigo(cod.toInt());
}

void MdfeDados::Incluir() {
    if (Editando())
        return;
    TDBQuery& h = *m_cabecalho;
    h.Append();
    h.FieldByName(QStringLiteral("CODMDFE")).SetAsInteger(m_dao->GetSequence());
    h.FieldByName(QStringLiteral("DATA")).SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    abrirDetalhes();
}

void MdfeDados::Alterar() {
    if (!Editando() && CodMDFe() > 0)
        m_cabecalho->Edit();
}

QStringList MdfeDados::ValidarCabecalho() const {
    static const struct {
        const char* coluna;
        const char* mensagem;
    } obrigatorios[] = {{"C_MUN_CARREGA", "Informe o Cidade de Carregamento!"},
                        {"C_MUN_DESCARREGA", "Informe o Cidade de Descarregamento!"},
                        {"CODVEICULO_PRINCIPAL", "Informe a Placa Veículo Principal!"},
                        {"CODCONDUTOR", "Informe o Condutor!"}};
    QStringList linhas;
    const TDBQuery& h = *m_cabecalho;
    if (!h.Active())
        return linhas;
    for (const auto& o : obrigatorios) {
        const TField& f = h.FieldByName(QString::fromLatin1(o.coluna));
        if (f.IsNull() || f.AsInteger() <= 0)
            linhas << QString::fromUtf8(o.mensagem);
    }
    return linhas;
}

void MdfeDados::carimbarESalvar() {
    TDBQuery& h = *m_cabecalho;
    h.UpdateRecord();
    const QStringList faltam = ValidarCabecalho();
    if (!faltam.isEmpty())
        throw CabecalhoIncompleto(faltam);
    if (h.FieldByName(QStringLiteral("DATA")).IsNull())
        throw ERegistroInvalido(QStringLiteral("Informe a Data de Emissão!"), QStringLiteral("DATA"));
    TField& numero = h.FieldByName(QStringLiteral("N_MDFE"));
    // A typed number stays; an empty one is the next, drawn under the lock that the commit below releases.
    if (numero.IsNull() || numero.AsInteger() <= 0)
        numero.SetAsInteger(
            m_dao->ProximoNumero(SomenteNumeros(m_empresa.FieldByName(QStringLiteral("CPF")).AsString())));
    h.FieldByName(QStringLiteral("OPERADOR")).SetAsString(m_usuario.left(40));
    h.FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
    h.Post();
    PostarEmEdicao(
        {m_documentos.get(), m_reboques.get(), m_percurso.get(), m_componentes.get(), m_parcelas.get()});
    m_conexao.Commit();
}

void MdfeDados::Salvar() {
    if (!Editando())
        return;
    carimbarESalvar();
    AbrirManifesto(CodMDFe());
    m_conexao.Commit();
}

void MdfeDados::SalvarEContinuar() {
    if (!Editando())
        return;
    carimbarESalvar();
    m_cabecalho->Edit();
}

void MdfeDados::Cancelar() {
    CancelarEmEdicao({m_documentos.get(), m_reboques.get(), m_percurso.get(), m_componentes.get(),
                      m_parcelas.get(), m_cabecalho.get()});
    m_conexao.Rollback();
    const int cod = CodMDFe();
    AbrirManifesto(
        cod > 0 ? cod
                : m_conexao.ExecSQLScalar(QStringLiteral(R"(select max("CODMDFE") from "MDFE")")).toInt());
    m_conexao.Commit();
}

void MdfeDados::Excluir() {
    const int cod = CodMDFe();
    if (Editando() || cod <= 0)
        return;
    // What stands at the authority, or may, is kept: the database's rule, asked under the row's lock.
    const auto conferir = [&] {
        const QString motivo = m_dao->MotivoNaoExcluir(cod);
        if (!motivo.isEmpty())
            throw ERegistroInvalido(motivo);
    };
    ExcluirNaTransacao(
        m_conexao,
        [&] {
            StatusSobTrava(m_conexao, QStringLiteral("MDFE"), QStringLiteral("STATUS_MDFE_RET"),
                           QStringLiteral("CODMDFE"), cod);
            conferir();
            ApagarLinhas(
                m_conexao,
                {"MDFE_NFE", "MDFE_REBOQUES", "MDFE_PERCURSO", "MDFE_COMPONENTES", "MDFE_PARCELAS", "MDFE"},
                QStringLiteral("CODMDFE"), cod);
        },
        [&] { AbrirManifesto(cod); });
    Navegar(-1);
    if (CodMDFe() == 0)
        Navegar(2);
    PesquisarLista({}, {}, 0);
    m_conexao.Commit();
}

// ---- documents ---------------------------------------------------------------------------------------

void MdfeDados::prepararCabecalhoParaDocumento() {
    if (!Editando())
        throw ERegistroInvalido(
            QStringLiteral("Clique em Incluir ou Alterar antes de adicionar documentos."));
    m_cabecalho->UpdateRecord();
    const QStringList faltam = ValidarCabecalho();
    if (!faltam.isEmpty())
        throw CabecalhoIncompleto(faltam);
    if (Inserindo())
        SalvarEContinuar();
}

void MdfeDados::IncluirDocumento() {
    prepararCabecalhoParaDocumento();
    m_documentos->Append();
}

void MdfeDados::novoDocumento(int numero, const QString& chave, double total, double peso,
                              const QVariant& codVenda) {
    TDBQuery& d = *m_documentos;
    d.Append();
    if (!codVenda.isNull())
        d.FieldByName(QStringLiteral("CODVENDA")).SetAsInteger(codVenda.toInt());
    d.FieldByName(QStringLiteral("N_NFE")).SetAsInteger(numero);
    d.FieldByName(QStringLiteral("CHAVE_NFE")).SetAsString(chave);
    d.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(total);
    d.FieldByName(QStringLiteral("PESO_BRUTO")).SetAsFloat(peso);
    d.Post();
}

void MdfeDados::RecalcularTotais() {
    if (Editando())
        m_dao->AtualizarTotalizadores(CodMDFe(), *m_cabecalho);
}

void MdfeDados::ExcluirDocumento() {
    TDBQuery& d = *m_documentos;
    if (!Editando() || !d.Active() || d.IsEmpty())
        return;
    if (d.State() == TDataSetState::dsInsert) {
        d.Cancel();
        return;
    }
    d.Delete();
    RecalcularTotais();
}

int MdfeDados::AdicionarVendas(const QList<int>& codVendas) {
    if (!Editando())
        return 0;
    prepararCabecalhoParaDocumento();
    int n = 0;
    TDBQuery venda(&m_conexao);
    venda.SQL.SetText(QStringLiteral(
        R"(select "NF", "CHAVE", "TOTAL", "PESOB", "PESOL" from "VENDAS" where "CODVENDA" = :cod)"));
    for (int cod : codVendas) {
        venda.Close();
        venda.ParamByName(QStringLiteral("cod")).SetAsInteger(cod);
        venda.Open();
        if (venda.IsEmpty())
            continue;
        bool ok = false;
        const int nf = venda.FieldByName(QStringLiteral("NF")).AsString().trimmed().toInt(&ok);
        if (!ok || nf <= 0)
            throw ERegistroInvalido(QStringLiteral("A venda %1 não tem NFe emitida: emita a NFe antes de "
                                                   "adicioná-la ao MDFe.")
                                        .arg(cod));
        const double total = venda.FieldByName(QStringLiteral("TOTAL")).AsFloat();
        // The gross weight the sale's NF-e carries; the net one when no gross weight was typed.
        const double bruto = venda.FieldByName(QStringLiteral("PESOB")).AsFloat();
        const double peso = bruto > 0 ? bruto : venda.FieldByName(QStringLiteral("PESOL")).AsFloat();
        novoDocumento(nf, SomenteNumeros(venda.FieldByName(QStringLiteral("CHAVE")).AsString()), total, peso,
                      cod);
        TField& q = m_cabecalho->FieldByName(QStringLiteral("Q_CARGA"));
        TField& v = m_cabecalho->FieldByName(QStringLiteral("V_CARGA"));
        q.SetAsFloat(q.AsFloat() + peso);
        v.SetAsFloat(v.AsFloat() + total);
        ++n;
    }
    return n;
}

void MdfeDados::importarNFe(const QString& arquivo, ResultadoImportacao& r) {
    TNFe nota;
    if (!LerNFeParaImportar(arquivo, m_empresa, nota, r))
        return;
    QString chave = SomenteNumeros(nota.procNFe().chNFe);
    if (chave.isEmpty())
        chave = SomenteNumeros(nota.infNFe.ID);
    double peso = 0;
    for (int i = 0; i < nota.Transp.Vol.Count(); ++i)
        peso += nota.Transp.Vol[i]->pesoB.toDouble();
    novoDocumento(nota.Ide.nNF, chave, nota.Total.ICMSTot.vNF.toDouble(), peso, {});
    ++r.Importados;
}

void MdfeDados::importarCTe(const QString& arquivo, ResultadoImportacao& r) {
    RUVeCTe::TCTe cte;
    try {
        RUVeCTe::TCTeXmlReader leitor(&cte);
        leitor.Arquivo = LerArquivo(arquivo);
        leitor.LerXml();
    } catch (const std::exception& e) {
        r.Avisos << QStringLiteral("%1: não foi possível ler o CTe (%2).")
                        .arg(NomeArquivo(arquivo), QString::fromUtf8(e.what()));
        return;
    }
    if (cte.procCTe->cStat != 100)
        r.Avisos << NomeArquivo(arquivo) + QStringLiteral(": CTe deve estar Autorizada!");
    TDBQuery& h = *m_cabecalho;
    h.FieldByName(QStringLiteral("CNPJ_CONTRATANTE")).SetAsString(cte.rem->CNPJCPF);
    h.FieldByName(QStringLiteral("PRODUTO_PREDOMINANTE"))
        .SetAsString(cte.infCTeNorm->infCarga->proPred.left(60));
    h.FieldByName(QStringLiteral("CEP_CARREGA")).SetAsInteger(cte.rem->enderReme->CEP);
    const int cepReceb = cte.receb->enderReceb->CEP;
    h.FieldByName(QStringLiteral("CEP_DESCARREGA"))
        .SetAsInteger(cepReceb != 0 ? cepReceb : cte.dest->enderDest->CEP);
    h.FieldByName(QStringLiteral("C_MUN_CARREGA")).SetAsInteger(cte.ide->cMunIni);
    h.FieldByName(QStringLiteral("C_MUN_DESCARREGA")).SetAsInteger(cte.ide->cMunFim);
    const QStringList faltam = ValidarCabecalho();
    if (!faltam.isEmpty()) {
        r.Avisos << NomeArquivo(arquivo) + QStringLiteral(": ") + faltam.join(QLatin1Char(' '));
        return;
    }
    if (Inserindo())
        SalvarEContinuar();
    double peso = 0;
    const RUVeCTe::TInfQCollection& q = *cte.infCTeNorm->infCarga->infQ;
    for (int i = 0; i < q.Count(); ++i)
        if (q[i]->tpMed.trimmed().toUpper() == QLatin1String("PESO"))
            peso += q[i]->qCarga.toDouble();
    QString chave = SomenteNumeros(cte.procCTe->chCTe);
    if (chave.isEmpty())
        chave = SomenteNumeros(cte.infCTe->Id);
    novoDocumento(cte.ide->nCT, chave, cte.infCTeNorm->infCarga->vCarga.toDouble(), peso, {});
    ++r.Importados;
}

ResultadoImportacao MdfeDados::ImportarXML(const QStringList& arquivos,
                                           const std::function<void(int, int)>& progresso) {
    ResultadoImportacao r;
    if (arquivos.isEmpty())
        return r;
    if (!Editando())
        throw ERegistroInvalido(QStringLiteral("Clique em Incluir ou Alterar antes de importar documentos."));
    for (int i = 0; i < arquivos.size(); ++i) {
        if (progresso)
            progresso(i + 1, int(arquivos.size()));
        QString raiz;
        const TipoArquivo tipo = tipoArquivo(arquivos[i], raiz);
        if (tipo == TipoArquivo::Outro) {
            r.Avisos << QStringLiteral("%1: não é uma NFe nem um CTe (o XML traz <%2>); selecione os XML das "
                                       "notas e conhecimentos da carga.")
                            .arg(NomeArquivo(arquivos[i]), raiz);
            continue;
        }
        if (tipo == TipoArquivo::CTe) {
            importarCTe(arquivos[i], r);
            continue;
        }
        // An NF-e needs the header complete before its row (a CT-e fills the header's cities first).
        m_cabecalho->UpdateRecord();
        const QStringList faltam = ValidarCabecalho();
        if (!faltam.isEmpty()) {
            r.Avisos << NomeArquivo(arquivos[i]) + QStringLiteral(": ") + faltam.join(QLatin1Char(' '));
            continue;
        }
        if (Inserindo())
            SalvarEContinuar();
        importarNFe(arquivos[i], r);
    }
    RecalcularTotais();
    return r;
}

void MdfeDados::DefinirReboque(const QString& placa) {
    TDBQuery& r = *m_reboques;
    if (r.State() != TDataSetState::dsInsert && r.State() != TDataSetState::dsEdit)
        return;
    const QVariant cod = m_veiculos->Lookup(QStringLiteral("PLACA"), placa, QStringLiteral("CODVEICULO"));
    if (cod.isNull())
        throw ERegistroInvalido(QStringLiteral("Veículo de placa \"%1\" não cadastrado.").arg(placa),
                                QStringLiteral("PLACA_REBOQUE"));
    r.FieldByName(QStringLiteral("CODVEICULO_REBOQUE")).SetAsInteger(cod.toInt());
    // The layout's plate is letters and digits only, seven of them.
    r.FieldByName(QStringLiteral("PLACA_REBOQUE"))
        .SetAsString(QString(placa).remove(QLatin1Char('-')).trimmed().left(7));
}

void MdfeDados::PesquisarLista(const QDate& inicial, const QDate& final, int numero) {
    TDBQuery& l = *m_lista;
    l.Close();
    QString sql = QStringLiteral(R"(select "MDFE".* from "MDFE" where "MDFE"."CODMDFE" > 0)");
    if (inicial.isValid())
        sql += QStringLiteral(R"( and "MDFE"."DATA" >= :data_ini)");
    if (final.isValid())
        sql += QStringLiteral(R"( and "MDFE"."DATA" < :data_fin)");
    if (numero > 0)
        sql += QStringLiteral(R"( and "MDFE"."N_MDFE" = :num)");
    sql += QStringLiteral(R"( Order By "MDFE"."DATA" desc, "MDFE"."N_MDFE" desc)");
    l.SQL.SetText(sql);
    if (inicial.isValid())
        l.ParamByName(QStringLiteral("data_ini")).SetAsDateTime(QDateTime(inicial, QTime(0, 0)));
    // The whole last day counts.
    if (final.isValid())
        l.ParamByName(QStringLiteral("data_fin")).SetAsDateTime(QDateTime(final.addDays(1), QTime(0, 0)));
    if (numero > 0)
        l.ParamByName(QStringLiteral("num")).SetAsInteger(numero);
    l.Open();
    if (!Editando())
        m_conexao.Commit();
}

} // namespace talvex::transport
