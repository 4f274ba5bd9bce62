#include "bankslip/ruve_boleto_retorno_ws.h"

TRUVeBoletoWSFiltroConsulta::TRUVeBoletoWSFiltroConsulta()
    : m_dataVencimento(std::make_unique<TRUVeDataPeriodo>()),
      m_dataRegistro(std::make_unique<TRUVeDataPeriodo>()),
      m_dataMovimento(std::make_unique<TRUVeDataPeriodo>()) {}

void TRUVeBoletoWSFiltroConsulta::SetdataVencimento(std::unique_ptr<TRUVeDataPeriodo> value) {
    m_dataVencimento = value ? std::move(value) : std::make_unique<TRUVeDataPeriodo>();
}

void TRUVeBoletoWSFiltroConsulta::SetdataRegistro(std::unique_ptr<TRUVeDataPeriodo> value) {
    m_dataRegistro = value ? std::move(value) : std::make_unique<TRUVeDataPeriodo>();
}

void TRUVeBoletoWSFiltroConsulta::SetdataMovimento(std::unique_ptr<TRUVeDataPeriodo> value) {
    m_dataMovimento = value ? std::move(value) : std::make_unique<TRUVeDataPeriodo>();
}

void TRUVeBoletoWSFiltroConsulta::Clear() {
    indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbNenhum;
    contaCaucao = 0;
    cnpjCpfPagador.clear();
    codigoEstadoTituloCobranca = 0;
    boletoVencido = TRUVeIndicadorBoletoVencido::ibvNenhum;
    indiceContinuidade = 0;
    modalidadeCobranca = 0;
    carteira = 0;
    carteiraVariacao = 0;
    NumeroProtocolo = 0;
    Identificador.clear();
    for (TRUVeDataPeriodo* periodo : {m_dataVencimento.get(), m_dataRegistro.get(), m_dataMovimento.get()})
        *periodo = TRUVeDataPeriodo();
}

void TRUVeBoletoHeader::SetAgencia(const QString& value) {
    if (!value.isEmpty() && value != m_agencia)
        m_agencia = value;
}

void TRUVeBoletoHeader::SetContaCorrente(const QString& value) {
    if (!value.isEmpty() && value != m_contaCorrente)
        m_contaCorrente = value;
}

void TRUVeBoletoHeader::Assign(const TRUVeBoletoHeader& source) {
    Versao = source.Versao;
    Autenticacao = source.Autenticacao;
    Usuario_Servico = source.Usuario_Servico;
    Usuario = source.Usuario;
    Operacao = source.Operacao;
    Indice = source.Indice;
    Sistema_Origem = source.Sistema_Origem;
    SetAgencia(source.Agencia());
    SetContaCorrente(source.ContaCorrente());
    Id_Origem = source.Id_Origem;
    Data_Hora = source.Data_Hora;
    Id_Processo = source.Id_Processo;
    CNPJCPF_Beneficiario = source.CNPJCPF_Beneficiario;
}

void TRUVeBoletoTituloRet::Assign(const TRUVeBoletoTituloRet& source) {
    // The four fields the copy leaves alone.
    const long double keptTarifa = ValorTarifa;
    const Currency keptAbatimento = valorAbatimentoTituloCobranca;
    const QString keptCartorio = CodigoOcorrenciaCartorio;
    const TRUVeResponEmissao keptEmissao = ResponsavelPelaEmissao;
    *this = source;
    ValorTarifa = keptTarifa;
    valorAbatimentoTituloCobranca = keptAbatimento;
    CodigoOcorrenciaCartorio = keptCartorio;
    ResponsavelPelaEmissao = keptEmissao;
}

void TRUVeBoletoDadosRet::Assign(const TRUVeBoletoDadosRet& source) {
    ControleNegocial = source.ControleNegocial;
    Comprovante = source.Comprovante;
    Excecao = source.Excecao;
    IDBoleto = source.IDBoleto;
    TituloRet.Assign(source.TituloRet);
}

void TRUVeBoletoRetornoWS::Assign(const TRUVeBoletoRetornoWS& source) {
    Header.Assign(source.Header);
    CodRetorno = source.CodRetorno;
    OriRetorno = source.OriRetorno;
    MsgRetorno = source.MsgRetorno;
    HTTPResultCode = source.HTTPResultCode;
    JSON = source.JSON;
    DadosRet.Assign(source.DadosRet);
    indicadorContinuidade = source.indicadorContinuidade;
    proximoIndice = source.proximoIndice;
    // Copy first: assigning a response to itself must not loop over a growing list.
    std::vector<TRUVeBoletoRejeicao> copies;
    for (int i = 0; i < source.ListaRejeicao().Count(); ++i)
        copies.push_back(*source.ListaRejeicao()[i]);
    for (const auto& rejeicao : copies)
        m_listaRejeicao.New(rejeicao);
}
