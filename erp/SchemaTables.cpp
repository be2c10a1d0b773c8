// The tables and indexes of the ERP database, written once for both engines. Column types are
// the portable words that SchemaSql turns into each engine's types:
//   CODE      a code or key (SQLite INTEGER, PostgreSQL numeric)
//   NUMBER    an amount, quantity, weight, factor or percentage (REAL / numeric)
//   DATE      a date with time (REAL day count / timestamp(0))
//   VARCHAR2  text; BLOB  bytes
//
// Dates, as the ERP keeps them. The module compares calendar days with whole days
// ("between :data_inicial and :data_final", both at 00:00), so a calendar day stored with a
// time of day would fall out of the period of its own last day:
//   calendar days, at 00:00: titulo_receber.data_emissao, data_vencimento, data_baixa_perda;
//     recebimento_titulo.data, recebimento_titulo_cheque.data, recebimento_fatura.data;
//     instrucao_titulo.data; titulo_pagar.data_emissao, data_vencimento;
//     pagamento_titulo.data, pagamento_fatura.data; conversao_titulo_pagar.data;
//     nota_saida.data_emissao; fechamento_estoque.mes and fechamento_custo.mes (the first day
//     of the month after the one they close);
//   moments, with their time of day (read through a day window or with the time cut off):
//     titulo_pagar.data_criacao (the posting), movimento_estoque.data (a movement of the last
//     second of a day belongs to that day), nota_entrada.data_entrada,
//     item_faturamento.data_faturamento, and the dates of the posting inconsistencies.
//
// Quantities and weights: a stock quantity counts the material's stock unit
// (material.codigo_unidade_medida), a weight is in kilograms (material.peso_unitario per stock
// unit); conversao_unidade.fator gives the kilograms of one unit that a material is bought in,
// the weight the purchases read through QUANTIDADE_CONVERTIDA. The stock is valued by its
// weight, so the ledger's costs (movimento_estoque.custo_unitario, custo_medio and
// fechamento_custo.custo_medio) are per kilogram.
//
// versao_demo holds the edition of the demo books (erp/DemoData.h); an ERP's own database
// leaves it empty.
#include "erp/SchemaSql.h"

namespace erp {

// Each index is written as "create index schema.name on table" with the table unqualified, and
// translateDdl fixes it per engine. The trailing data and sequencial_movimento of
// movimento_estoque_saldo and movimento_estoque_custo match the order by of the routines that take
// the latest movement per warehouse and material, or per company and material. The closing indexes
// repeat the value columns after their keys, so a month's quantities, weights or costs can be read
// from the index alone. mensagem_erro_padrao.ordem decides which pattern is tried first.
const char* const kSchemaTables = R"SQL(
create table norva.usuario_empresa (
    usuario VARCHAR2(60) not null,
    codigo_empresa CODE not null,
    primary key (usuario, codigo_empresa));

create table norva.mensagem_erro_padrao (
    ordem CODE primary key,
    padrao VARCHAR2(400) not null,
    mensagem VARCHAR2(400));

create table norva.versao_demo (
    versao CODE not null);

create table norva_fis.empresa (
    codigo_empresa CODE primary key,
    razao_social VARCHAR2(120) not null,
    nome_fantasia VARCHAR2(60),
    cnpj VARCHAR2(18),
    cidade VARCHAR2(60),
    uf VARCHAR2(2),
    logotipo BLOB);

create table norva_fis.filial (
    codigo_empresa CODE not null,
    codigo_empresa_filial CODE not null,
    primary key (codigo_empresa, codigo_empresa_filial));
create index norva_fis.filial_filial on filial (codigo_empresa_filial);

create table norva_fis.conta_contabil (
    codigo_conta_contabil CODE primary key,
    codigo_empresa CODE not null,
    conta CODE not null,
    classificacao VARCHAR2(30) not null,
    descricao VARCHAR2(100) not null,
    ativa CODE not null,
    codigo_conta_pai CODE);
create index norva_fis.conta_contabil_conta on conta_contabil (conta, codigo_empresa);
create index norva_fis.conta_contabil_pai on conta_contabil (codigo_conta_pai);

create table norva_fis.inconsistencia_contabilizacao (
    codigo_empresa CODE,
    data DATE,
    chave CODE,
    especie VARCHAR2(60),
    documento VARCHAR2(60),
    descricao_erro VARCHAR2(4000));

create table norva_fis.inconsistencia_pendente (
    codigo_empresa CODE,
    data DATE,
    chave CODE,
    especie VARCHAR2(60),
    documento VARCHAR2(60),
    descricao_erro VARCHAR2(4000));

create table norva_mat.almoxarifado (
    codigo_almoxarifado CODE primary key,
    codigo_empresa CODE not null,
    nome VARCHAR2(60) not null,
    ativo CODE not null);
create index norva_mat.almoxarifado_empresa on almoxarifado (codigo_empresa);

create table norva_mat.familia (
    codigo_familia CODE primary key,
    nome VARCHAR2(60) not null,
    ativo CODE not null);

create table norva_mat.grupo (
    codigo_familia CODE not null,
    codigo_grupo CODE not null,
    nome VARCHAR2(60) not null,
    ativo CODE not null,
    primary key (codigo_familia, codigo_grupo));
create index norva_mat.grupo_grupo on grupo (codigo_grupo);

create table norva_mat.unidade_medida (
    codigo_unidade_medida VARCHAR2(6) primary key,
    descricao VARCHAR2(40) not null);

create table norva_mat.material (
    codigo_material CODE primary key,
    descricao VARCHAR2(120) not null,
    codigo_familia CODE not null,
    codigo_grupo CODE not null,
    tipo_material VARCHAR2(1) not null,
    aplicacao_direta CODE,
    codigo_unidade_medida VARCHAR2(6) not null,
    peso_unitario NUMBER,
    ativo CODE not null);
create index norva_mat.material_grupo on material (codigo_familia, codigo_grupo);

create table norva_mat.conversao_unidade (
    codigo_material CODE not null,
    codigo_unidade_medida VARCHAR2(6) not null,
    fator NUMBER not null,
    primary key (codigo_material, codigo_unidade_medida));

create table norva_mat.estoque (
    codigo_almoxarifado CODE not null,
    codigo_material CODE not null,
    quantidade NUMBER,
    primary key (codigo_almoxarifado, codigo_material));
create index norva_mat.estoque_material on estoque (codigo_material);

create table norva_mat.movimento_estoque (
    sequencial_movimento CODE primary key,
    codigo_empresa CODE not null,
    codigo_almoxarifado CODE not null,
    codigo_material CODE not null,
    data DATE not null,
    tipo_movimento VARCHAR2(1) not null,
    quantidade NUMBER not null,
    peso NUMBER not null,
    custo_unitario NUMBER,
    saldo_quantidade NUMBER not null,
    saldo_peso NUMBER not null,
    custo_medio NUMBER);
create index norva_mat.movimento_estoque_saldo
    on movimento_estoque (codigo_almoxarifado, codigo_material, data, sequencial_movimento);
create index norva_mat.movimento_estoque_custo
    on movimento_estoque (codigo_empresa, codigo_material, data, sequencial_movimento);
create index norva_mat.movimento_estoque_almoxarifado_data on movimento_estoque (codigo_almoxarifado, data);
create index norva_mat.movimento_estoque_empresa_data on movimento_estoque (codigo_empresa, data);

create table norva_mat.fechamento_estoque (
    mes DATE not null,
    codigo_almoxarifado CODE not null,
    codigo_material CODE not null,
    codigo_empresa CODE not null,
    quantidade NUMBER not null,
    peso NUMBER not null,
    ultimo CODE not null,
    primary key (codigo_almoxarifado, codigo_material, mes));
create index norva_mat.fechamento_estoque_mes
    on fechamento_estoque (mes, codigo_almoxarifado, codigo_material, quantidade, peso);
create index norva_mat.fechamento_estoque_ultimo
    on fechamento_estoque (ultimo, mes, codigo_almoxarifado, codigo_material, quantidade, peso);

create table norva_mat.fechamento_custo (
    mes DATE not null,
    codigo_empresa CODE not null,
    codigo_material CODE not null,
    custo_medio NUMBER,
    ultimo CODE not null,
    primary key (codigo_empresa, codigo_material, mes));
create index norva_mat.fechamento_custo_mes
    on fechamento_custo (mes, codigo_empresa, codigo_material, custo_medio);
create index norva_mat.fechamento_custo_ultimo
    on fechamento_custo (ultimo, mes, codigo_empresa, codigo_material, custo_medio);

create table norva_mat.fornecedor (
    codigo_fornecedor CODE primary key,
    nome VARCHAR2(120) not null,
    cnpj VARCHAR2(18));

create table norva_mat.categoria_nota_entrada (
    sequencial_categoria_entrada CODE primary key,
    descricao VARCHAR2(60) not null,
    ativa CODE not null);

create table norva_mat.nota_entrada (
    sequencial_nota_entrada CODE primary key,
    codigo_empresa CODE not null,
    codigo_fornecedor CODE,
    sequencial_categoria_entrada CODE not null,
    numero_nota CODE,
    situacao VARCHAR2(1) not null,
    data_entrada DATE not null);
create index norva_mat.nota_entrada_data on nota_entrada (data_entrada);

create table norva_mat.item_entrada (
    sequencial_item_entrada CODE primary key,
    sequencial_nota_entrada CODE not null,
    codigo_material CODE not null,
    quantidade NUMBER not null,
    unidade_entrada VARCHAR2(6) not null,
    valor_mercadoria NUMBER,
    valor_ipi NUMBER,
    valor_icms_st NUMBER,
    valor_frete NUMBER,
    despesas_acessorias NUMBER,
    valor_desconto_item NUMBER,
    desconto_nota NUMBER);
create index norva_mat.item_entrada_nota on item_entrada (sequencial_nota_entrada);

create table norva_mat.nota_saida (
    sequencial_nota_saida CODE primary key,
    codigo_empresa CODE not null,
    numero_nota CODE,
    data_emissao DATE not null,
    situacao VARCHAR2(1));

create table norva_ven.produto (
    codigo_produto VARCHAR2(20) primary key,
    codigo_material CODE not null,
    descricao VARCHAR2(120) not null);
create index norva_ven.produto_material on produto (codigo_material);

create table norva_ven.categoria_pedido (
    sequencial_categoria_pedido CODE primary key,
    descricao VARCHAR2(60) not null,
    nota_complemento CODE not null);

create table norva_ven.item_faturamento (
    sequencial_item_faturamento CODE primary key,
    codigo_empresa CODE not null,
    data_faturamento DATE not null,
    numero_nota CODE,
    situacao_nota VARCHAR2(1),
    operacao_categoria VARCHAR2(1) not null,
    categoria_saida CODE,
    codigo_produto VARCHAR2(20) not null,
    codigo_material CODE not null,
    codigo_unidade_medida VARCHAR2(6) not null,
    sequencial_linha CODE not null,
    quantidade_unitaria NUMBER,
    quantidade_peso NUMBER,
    quantidade_devolvida NUMBER,
    peso_devolvido NUMBER,
    valor_produto_item NUMBER,
    valor_frete NUMBER,
    icms_st NUMBER,
    valor_ipi NUMBER,
    despesas_acessorias NUMBER);
create index norva_ven.item_faturamento_data on item_faturamento (data_faturamento);

create table norva_fin.especie_titulo (
    sequencial_especie_titulo CODE primary key,
    descricao VARCHAR2(60) not null);

create table norva_fin.tipo_baixa (
    codigo_tipo_baixa CODE primary key,
    descricao VARCHAR2(60) not null,
    tipo VARCHAR2(1) not null);

create table norva_fin.parametros (
    codigo_empresa CODE primary key,
    instrucao_integral_deposito CODE,
    codigo_instrucao_integral CODE);

create table norva_fin.instrucao_cobranca (
    codigo_instrucao_cobranca CODE primary key,
    descricao VARCHAR2(60) not null,
    devolucao CODE not null,
    atualiza_titulo CODE not null,
    campo_modificacao VARCHAR2(1));

create table norva_fin.titulo_receber (
    sequencial_titulo_receber CODE primary key,
    codigo_empresa CODE not null,
    codigo_empresa_local CODE not null,
    sequencial_especie_titulo CODE not null,
    numero_titulo VARCHAR2(20),
    valor NUMBER not null,
    data_emissao DATE not null,
    data_vencimento DATE not null,
    codigo_tipo_baixa CODE,
    data_baixa_perda DATE);

create table norva_fin.recebimento_titulo (
    sequencial_recebimento CODE primary key,
    sequencial_titulo_receber CODE not null,
    data DATE not null,
    valor NUMBER,
    acrescimo1 NUMBER,
    acrescimo2 NUMBER,
    desconto1 NUMBER,
    desconto2 NUMBER);
create index norva_fin.recebimento_titulo_titulo on recebimento_titulo (sequencial_titulo_receber);
create index norva_fin.recebimento_titulo_data on recebimento_titulo (data);

create table norva_fin.recebimento_titulo_cheque (
    sequencial_recebimento_cheque CODE primary key,
    sequencial_titulo_receber CODE not null,
    numero_cheque VARCHAR2(20),
    data DATE not null,
    valor NUMBER,
    acrescimo1 NUMBER,
    acrescimo2 NUMBER,
    desconto1 NUMBER,
    desconto2 NUMBER);
create index norva_fin.recebimento_cheque_titulo
    on recebimento_titulo_cheque (sequencial_titulo_receber);
create index norva_fin.recebimento_cheque_data on recebimento_titulo_cheque (data);

create table norva_fin.recebimento_fatura (
    sequencial_recebimento_fatura CODE primary key,
    sequencial_titulo_receber CODE not null,
    codigo_tipo_baixa CODE not null,
    data DATE not null,
    valor NUMBER,
    acrescimo1 NUMBER,
    acrescimo2 NUMBER,
    desconto1 NUMBER,
    desconto2 NUMBER);
create index norva_fin.recebimento_fatura_titulo on recebimento_fatura (sequencial_titulo_receber);
create index norva_fin.recebimento_fatura_data on recebimento_fatura (data);

create table norva_fin.relacionamento_titulo_receber (
    sequencial_titulo_receber CODE not null,
    sequencial_nota_saida CODE not null,
    primary key (sequencial_titulo_receber, sequencial_nota_saida));

create table norva_fin.instrucao_titulo (
    sequencial_instrucao_titulo CODE primary key,
    sequencial_titulo_receber CODE not null,
    codigo_instrucao_cobranca CODE not null,
    data DATE not null,
    complemento VARCHAR2(60));
create index norva_fin.instrucao_titulo_titulo on instrucao_titulo (sequencial_titulo_receber);

create table norva_fin.titulo_pagar (
    sequencial_titulo_pagar CODE primary key,
    codigo_empresa CODE not null,
    codigo_empresa_local CODE not null,
    sequencial_especie_titulo CODE not null,
    codigo_fornecedor CODE,
    numero_titulo VARCHAR2(20),
    origem VARCHAR2(1) not null,
    situacao_aprovacao VARCHAR2(1) not null,
    valor NUMBER not null,
    abatimento NUMBER,
    taxa_boleto NUMBER,
    data_emissao DATE not null,
    data_vencimento DATE not null,
    data_criacao DATE not null);
create index norva_fin.titulo_pagar_emissao on titulo_pagar (data_emissao);
create index norva_fin.titulo_pagar_vencimento on titulo_pagar (data_vencimento);
create index norva_fin.titulo_pagar_criacao on titulo_pagar (data_criacao);

create table norva_fin.pagamento_titulo (
    sequencial_pagamento CODE primary key,
    sequencial_titulo_pagar CODE not null,
    data DATE not null,
    valor_liquido NUMBER,
    acrescimo1 NUMBER,
    acrescimo2 NUMBER,
    desconto1 NUMBER,
    desconto2 NUMBER);
create index norva_fin.pagamento_titulo_titulo on pagamento_titulo (sequencial_titulo_pagar);
create index norva_fin.pagamento_titulo_data on pagamento_titulo (data);

create table norva_fin.pagamento_fatura (
    sequencial_pagamento_fatura CODE primary key,
    sequencial_titulo_pagar CODE not null,
    codigo_tipo_baixa CODE not null,
    data DATE not null,
    valor_liquido NUMBER,
    acrescimo1 NUMBER,
    acrescimo2 NUMBER,
    desconto1 NUMBER,
    desconto2 NUMBER);
create index norva_fin.pagamento_fatura_titulo on pagamento_fatura (sequencial_titulo_pagar);
create index norva_fin.pagamento_fatura_data on pagamento_fatura (data);

create table norva_fin.custo_titulo_pagar (
    sequencial_custo_titulo CODE primary key,
    sequencial_titulo_pagar CODE not null,
    codigo_empenho CODE,
    valor NUMBER);
create index norva_fin.custo_titulo_pagar_titulo on custo_titulo_pagar (sequencial_titulo_pagar);

create table norva_fin.conversao_titulo_pagar (
    sequencial_conversao CODE primary key,
    codigo_empresa CODE not null,
    data DATE not null);

create table norva_fin.item_conversao_pagar (
    sequencial_conversao CODE not null,
    sequencial_titulo_origem CODE not null,
    primary key (sequencial_conversao, sequencial_titulo_origem));
create index norva_fin.item_conversao_origem on item_conversao_pagar (sequencial_titulo_origem);

create table norva_ger.empenho (
    codigo_empenho CODE primary key,
    descricao VARCHAR2(100) not null);
)SQL";

// Views read by the module. Inside a view body, names of the view's own schema are written
// qualified; on SQLite the qualification is dropped (a view there may only name its own file).
const char* const kSchemaViews = R"SQL(
create view norva_mat.v_material as
select m.codigo_material, m.descricao, m.codigo_familia, m.codigo_grupo, m.tipo_material,
       m.aplicacao_direta, m.codigo_unidade_medida, m.peso_unitario, m.ativo
  from norva_mat.material m;

create view norva_ven.v_relacao_faturamento as
select f.sequencial_item_faturamento, f.codigo_empresa, f.data_faturamento, f.numero_nota,
       f.situacao_nota, f.operacao_categoria, f.categoria_saida, f.codigo_produto,
       f.codigo_material, f.codigo_unidade_medida, f.sequencial_linha, f.quantidade_unitaria,
       f.quantidade_peso, f.quantidade_devolvida, f.peso_devolvido, f.valor_produto_item,
       f.valor_frete, f.icms_st, f.valor_ipi, f.despesas_acessorias
  from norva_ven.item_faturamento f;
)SQL";

}  // namespace erp
