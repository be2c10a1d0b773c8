#include "tests/erp/ModuleStatements.h"

// Product filters shared by the branches of the movement query.
#define COMMON_FILTERS(FAMILY)                                                                    \
    "   and exists (select 1 from norva_mat.v_material vm"                                        \
    "                where vm.codigo_grupo = g.codigo_grupo and vm.codigo_familia = " FAMILY      \
    "                  and ((:tipo = 'P' and vm.tipo_material = 'P')"                             \
    "                    or (:tipo = 'M' and vm.tipo_material <> 'P'))"                           \
    "               union all select 1 from norva.dual where :tipo = 'T')"                        \
    "   and g.codigo_grupo not in (select numero from norva.clausula_in c where c.chave = 3)"     \
    "   and m.codigo_familia = decode(nvl(:codigo_familia,0),0,m.codigo_familia,:codigo_familia)" \
    "   and m.codigo_grupo = decode(nvl(:codigo_grupo,0),0,m.codigo_grupo,:codigo_grupo)"

#define SALE_VALUE                                                             \
    "rvf.valor_produto_item + nvl(rvf.valor_frete,0) + (nvl(rvf.icms_st,0) + " \
    "nvl(rvf.valor_ipi,0))"                                                    \
    " + nvl(rvf.despesas_acessorias,0)"

#define SALES_FROM                                                            \
    "   from norva_ven.v_relacao_faturamento rvf"                             \
    "   join norva_mat.material m on m.codigo_material = rvf.codigo_material" \
    "   join norva_mat.grupo g on g.codigo_grupo = m.codigo_grupo"            \
    "    and g.codigo_familia = m.codigo_familia"                             \
    "   left join norva_ven.produto pr on pr.codigo_material = m.codigo_material"

#define SALES_WHERE                                                                       \
    "    and rvf.data_faturamento between trunc(to_date(:data_inicial))"                  \
    "        and trunc(to_date(:data_final))+0.99999"                                     \
    "    and rvf.codigo_empresa = "                                                       \
    "decode(nvl(:codigo_empresa,0),0,rvf.codigo_empresa,:codigo_empresa)" COMMON_FILTERS( \
        "g.codigo_familia")

const char* const kMovementQuery =
    "select mov.codigo_grupo, mov.nome_grupo, mov.quantidade_estoque_inicial,"
    " mov.peso_estoque_inicial, mov.valor_estoque_inicial, mov.compra_quantidade,"
    " mov.compra_peso, mov.compra_valor, mov.venda_quantidade, mov.venda_peso,"
    " mov.venda_valor, mov.quantidade_estoque_final, mov.peso_estoque_final,"
    " mov.valor_estoque_final, sum(mov.venda_valor)over() valor_total_venda,"
    " sum(mov.saldo)over() saldo, sum(mov.venda_valor)over()- sum(mov.saldo)over()Lucro_Bruto"
    " from (select x.codigo_grupo, x.nome_grupo,"
    "  sum(x.qei) quantidade_estoque_inicial, sum(x.pei) peso_estoque_inicial,"
    "  sum(x.vei) valor_estoque_inicial, sum(x.cq) compra_quantidade, sum(x.cp) compra_peso,"
    "  sum(x.cv) compra_valor, sum(x.vq) venda_quantidade, sum(x.vp) venda_peso,"
    "  sum(x.vv) venda_valor, sum(x.qef) quantidade_estoque_final,"
    "  sum(x.pef) peso_estoque_final, sum(x.vef) valor_estoque_final,"
    "  sum(x.vei) + sum(x.cv) - sum(x.vef) saldo"
    " from ("
    // stock
    " select g.codigo_grupo, g.nome nome_grupo, g.codigo_familia,"
    "  sum((select quantidade from NORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL("
    "       al.codigo_empresa, al.codigo_almoxarifado, m.codigo_material,"
    "       to_date(:data_inicial)-1))) qei,"
    "  sum(nvl(NORVA_MAT.SALDO_ANTERIOR(m.codigo_material, al.codigo_almoxarifado,"
    "       to_date(:data_inicial)-1),0)) pei,"
    "  sum(round(nvl(NORVA_MAT.CUSTO_MEDIO(m.codigo_material, to_date(:data_inicial)-1,"
    "       al.codigo_empresa) * NORVA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(m.codigo_material,"
    "       al.codigo_almoxarifado, to_date(:data_inicial)-1),0),6)) vei,"
    "  0 cq, 0 cp, 0 cv, 0 vq, 0 vp, 0 vv,"
    "  sum((select quantidade from TABLE(NORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL("
    "       al.codigo_empresa, al.codigo_almoxarifado, m.codigo_material,"
    "       to_date(:data_final))))) qef,"
    "  sum(nvl(NORVA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(m.codigo_material, al.codigo_almoxarifado,"
    "       to_date(:data_final)),0)) pef,"
    "  sum(round(nvl(NORVA_MAT.CUSTO_MEDIO(m.codigo_material, to_date(:data_final),"
    "       al.codigo_empresa) * NORVA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(m.codigo_material,"
    "       al.codigo_almoxarifado, to_date(:data_final)),0),6)) vef"
    "  from norva_mat.material m"
    "  left join norva_ven.produto pr on pr.codigo_material = m.codigo_material"
    "  join norva_mat.familia f on f.codigo_familia = m.codigo_familia"
    "  join norva_mat.grupo g on g.codigo_grupo = m.codigo_grupo"
    "   and g.codigo_familia = m.codigo_familia"
    "  join norva_mat.estoque es on es.codigo_material = m.codigo_material"
    "  join norva_mat.almoxarifado al on al.codigo_almoxarifado = es.codigo_almoxarifado"
    " where al.codigo_almoxarifado in (select numero from norva.clausula_in c where c.chave = 1)"
    "   and al.codigo_empresa = decode(nvl(:codigo_empresa,0),0,al.codigo_empresa,:codigo_empresa)"
    "   and m.aplicacao_direta <> 1" COMMON_FILTERS("g.codigo_familia")
    " group by g.codigo_grupo, g.nome, g.codigo_familia"
    " union all"
    // purchases
    " select g.codigo_grupo, g.nome, f.codigo_familia, 0, 0, 0, sum(i.quantidade),"
    "  sum(NORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(i.codigo_material,"
    "      i.quantidade, i.unidade_entrada)),"
    "  sum((nvl(i.valor_mercadoria,0) + nvl(i.valor_ipi,0) + nvl(i.valor_icms_st,0)"
    "      + nvl(i.valor_frete,0) + nvl(i.despesas_acessorias,0))"
    "      - (nvl(i.valor_desconto_item,0) + nvl(i.desconto_nota,0))),"
    "  0, 0, 0, 0, 0, 0"
    "  from norva_mat.nota_entrada n"
    "  join norva_mat.categoria_nota_entrada c"
    "    on c.sequencial_categoria_entrada = n.sequencial_categoria_entrada"
    "  join norva_mat.fornecedor fn on fn.codigo_fornecedor = n.codigo_fornecedor"
    "  join norva_mat.item_entrada i on i.sequencial_nota_entrada = n.sequencial_nota_entrada"
    "  join norva_mat.material m on m.codigo_material = i.codigo_material"
    "  left join norva_ven.produto pr on pr.codigo_material = m.codigo_material"
    "  join norva_mat.grupo g on g.codigo_grupo = m.codigo_grupo"
    "   and g.codigo_familia = m.codigo_familia"
    "  join norva_mat.familia f on f.codigo_familia = m.codigo_familia"
    " where n.situacao = 'F'"
    "   and n.data_entrada between trunc(to_date(:data_inicial))"
    "       and trunc(to_date(:data_final))+0.99999"
    "   and n.codigo_empresa = decode(nvl(:codigo_empresa,0),0,n.codigo_empresa,:codigo_empresa)"
    "   and n.sequencial_categoria_entrada in (select numero from norva.clausula_in c"
    "        where c.chave = 4 union all select n.sequencial_categoria_entrada from norva.dual"
    "        where (select count(numero) from norva.clausula_in c where c.chave = 4) = 0)"
    COMMON_FILTERS("g.codigo_familia")
    " group by f.codigo_familia, g.nome, g.codigo_grupo"
    " union all"
    // billed sales, second level
    " select v.codigo_grupo, v.nome_grupo, v.codigo_familia, 0, 0, 0, 0, 0, 0,"
    "  sum(v.quantidade), sum(v.peso), sum(v.venda_bruta), 0, 0, 0"
    "  from (select to_number(rvf.codigo_produto) produto, rvf.codigo_unidade_medida,"
    "   rvf.sequencial_linha, g.codigo_familia, g.codigo_grupo, g.nome nome_grupo,"
    "   sum(decode(ct.nota_complemento,1,decode(nvl(rvf.quantidade_unitaria,0),0,1,"
    "       rvf.quantidade_unitaria),nvl(rvf.quantidade_unitaria,0))) quantidade,"
    "   sum(decode(ct.nota_complemento,1,decode(nvl(rvf.quantidade_peso,0),0,1,"
    "       rvf.quantidade_peso),nvl(rvf.quantidade_peso,0))) peso,"
    "   sum(" SALE_VALUE ") venda_bruta" SALES_FROM
    "   left join norva_ven.categoria_pedido ct"
    "     on rvf.categoria_saida = ct.sequencial_categoria_pedido"
    "  where rvf.operacao_categoria in ('V', 'R') and rvf.situacao_nota not in ('C','R')"
    SALES_WHERE
    "  group by to_number(rvf.codigo_produto), rvf.codigo_unidade_medida,"
    "   rvf.sequencial_linha, g.codigo_familia, g.codigo_grupo, g.nome) v"
    " group by v.sequencial_linha, v.codigo_familia, v.codigo_grupo, v.nome_grupo"
    " union all"
    // returns and bonus shipments, deducted
    " select d.codigo_grupo, d.nome_grupo, d.codigo_familia, 0, 0, 0, 0, 0, 0,"
    "  -round(sum(d.quantidade),3), -round(sum(d.peso),3), -round(sum(d.venda_bruta),3),"
    "  0, 0, 0"
    "  from (select to_number(rvf.codigo_produto) produto, rvf.codigo_unidade_medida,"
    "   rvf.sequencial_linha, g.codigo_familia, g.codigo_grupo, g.nome nome_grupo,"
    "   sum(nvl(rvf.quantidade_devolvida,0)) quantidade, sum(nvl(rvf.peso_devolvido,0)) peso,"
    "   sum(" SALE_VALUE ") venda_bruta" SALES_FROM
    "  where rvf.operacao_categoria like 'D'"
    "    and (nvl(rvf.quantidade_devolvida,0) <> 0 or nvl(rvf.peso_devolvido,0) <> 0)"
    SALES_WHERE
    "  group by to_number(rvf.codigo_produto), rvf.codigo_unidade_medida,"
    "   rvf.sequencial_linha, g.codigo_familia, g.codigo_grupo, g.nome"
    "  union all"
    "  select to_number(rvf.codigo_produto), rvf.codigo_unidade_medida, rvf.sequencial_linha,"
    "   g.codigo_familia, g.codigo_grupo, g.nome, sum(nvl(rvf.quantidade_unitaria,0)),"
    "   sum(nvl(rvf.quantidade_peso,0)), sum(" SALE_VALUE ")" SALES_FROM
    "  where rvf.operacao_categoria like 'B'" SALES_WHERE
    "  group by to_number(rvf.codigo_produto), rvf.codigo_unidade_medida,"
    "   rvf.sequencial_linha, g.codigo_familia, g.codigo_grupo, g.nome) d"
    " group by d.sequencial_linha, d.codigo_familia, d.codigo_grupo, d.nome_grupo"
    " ) x group by x.codigo_grupo, x.nome_grupo) mov"
    " order by mov.codigo_grupo, mov.nome_grupo";

#define RECEIPT_BRANCH(TABLE, EXTRA_JOIN, EXTRA_WHERE)                                          \
    " select t.sequencial_titulo_receber, nvl(r.acrescimo1,0) + nvl(r.acrescimo2,0) acrescimo," \
    "  nvl(r.desconto1,0) + nvl(r.desconto2,0) desconto"                                        \
    "  from " TABLE                                                                             \
    " r"                                                                                        \
    "  join norva_fin.titulo_receber t on t.sequencial_titulo_receber = "                       \
    "r.sequencial_titulo_receber"                                                               \
    "  join norva_fin.especie_titulo e on e.sequencial_especie_titulo = "                       \
    "t.sequencial_especie_titulo" EXTRA_JOIN                                                    \
    " where r.data <= :data_base and r.data between :data_inicial and :data_final"              \
    "   and t.codigo_empresa_local = decode(nvl(:codigo_empresa_local,0),0,"                    \
    "       t.codigo_empresa_local,:codigo_empresa_local)"                                      \
    "   and t.codigo_empresa = :codigo_empresa" EXTRA_WHERE NOT_LINKED_TO_CANCELLED

#define NOT_LINKED_TO_CANCELLED                                                                   \
    "   and not exists (select 1 from norva_fin.relacionamento_titulo_receber rt"                 \
    "        join norva_mat.nota_saida ns on ns.sequencial_nota_saida = rt.sequencial_nota_saida" \
    "       where rt.sequencial_titulo_receber = t.sequencial_titulo_receber"                     \
    "         and ns.situacao in ('C', 'R'))"

#define RECEIPT_WITH_DISCOUNT(TABLE)                                     \
    " select 1 from " TABLE                                              \
    " x where x.sequencial_titulo_receber = t.sequencial_titulo_receber" \
    "   and x.data between :data_inicial and :data_final"                \
    "   and x.desconto1 + x.desconto2 = to_number(i.complemento)"

#define PAYABLE_FILTERS                                                        \
    "   and tit.codigo_empresa_local = decode(nvl(:codigo_empresa_local,0),0," \
    "       tit.codigo_empresa_local,:codigo_empresa_local)"                   \
    "   and tit.sequencial_titulo_pagar > 0 and tit.origem in ('M')"           \
    "   and tit.situacao_aprovacao = 'A' and tit.codigo_empresa = :codigo_empresa"

#define EXPENSE_BRANCH(TABLE, EXTRA_WHERE)                                                        \
    " select t.sequencial_titulo_pagar, t.codigo_empresa, c.codigo_empenho,"                      \
    "  round(p.valor_liquido * decode(nvl(c.valor,0),0,1,((c.valor*100)/t.valor)/100),2) valor"   \
    "  from " TABLE                                                                               \
    " p"                                                                                          \
    "  join norva_fin.titulo_pagar t on t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"    \
    "  left join norva_fin.custo_titulo_pagar c"                                                  \
    "    on c.sequencial_titulo_pagar = t.sequencial_titulo_pagar"                                \
    " where ((:tipo_data = 'V' and t.data_vencimento between :data_inicial and :data_final)"      \
    "     or (:tipo_data = 'B' and p.data between :data_inicial and :data_final)"                 \
    "     or (:tipo_data = 'E' and t.data_emissao between :data_inicial and :data_final)"         \
    "     or (:tipo_data = 'C' and trunc(t.data_criacao) between :data_inicial and :data_final))" \
    "   and p.data <= :data_base and t.situacao_aprovacao <> 'R'"                                 \
    "   and t.codigo_empresa_local = decode(nvl(:codigo_empresa_local,0),0,"                      \
    "       t.codigo_empresa_local,:codigo_empresa_local)"                                        \
    "   and t.codigo_empresa = "                                                                  \
    "decode(nvl(:codigo_empresa,0),0,t.codigo_empresa,:codigo_empresa)" EXTRA_WHERE

const std::vector<ModuleStatement> kFigureStatements = {
    {"Qr_Recebimentos",
     "select nvl(sum(a.acrescimo),0) ACRESCIMO, nvl(sum(a.desconto) + sum(nvl(b.abatimento,0)),0)"
     " DESCONTO from (" RECEIPT_BRANCH(
         "norva_fin.recebimento_titulo", "",
         "") " union all" RECEIPT_BRANCH("norva_fin.recebimento_titulo_cheque", "",
                                         "") " union all" RECEIPT_BRANCH("norva_fin.recebimento_"
                                                                         "fatura",
                                                                         "  join "
                                                                         "norva_fin.tipo_baixa tb "
                                                                         "on tb.codigo_tipo_baixa "
                                                                         "= r.codigo_tipo_baixa",
                                                                         "   and tb.tipo in ('D', "
                                                                         "'F', 'N')") ") a left "
                                                                                      "join ("
                                                                                      " select "
                                                                                      "t."
                                                                                      "sequencial_"
                                                                                      "titulo_"
                                                                                      "receber, "
                                                                                      "sum(nvl(to_"
                                                                                      "number(i."
                                                                                      "complemento)"
                                                                                      ",0)) "
                                                                                      "abatimento"
                                                                                      "  from "
                                                                                      "norva_fin."
                                                                                      "instrucao_"
                                                                                      "titulo i"
                                                                                      "  join "
                                                                                      "norva_fin."
                                                                                      "titulo_"
                                                                                      "receber t "
                                                                                      "on "
                                                                                      "t."
                                                                                      "sequencial_"
                                                                                      "titulo_"
                                                                                      "receber = "
                                                                                      "i."
                                                                                      "sequencial_"
                                                                                      "titulo_"
                                                                                      "receber"
                                                                                      "  join "
                                                                                      "norva_fin."
                                                                                      "instrucao_"
                                                                                      "cobranca ic"
                                                                                      "    on "
                                                                                      "ic.codigo_"
                                                                                      "instrucao_"
                                                                                      "cobranca = "
                                                                                      "i.codigo_"
                                                                                      "instrucao_"
                                                                                      "cobranca"
                                                                                      "  join "
                                                                                      "norva_fin."
                                                                                      "parametros "
                                                                                      "p on "
                                                                                      "p.codigo_"
                                                                                      "empresa = "
                                                                                      "t.codigo_"
                                                                                      "empresa"
                                                                                      " where "
                                                                                      "i.data <= "
                                                                                      ":data_base "
                                                                                      "and "
                                                                                      "ic."
                                                                                      "devolucao = "
                                                                                      "0 and "
                                                                                      "ic.atualiza_"
                                                                                      "titulo = 1"
                                                                                      "   and "
                                                                                      "t.codigo_"
                                                                                      "tipo_baixa "
                                                                                      "is not null "
                                                                                      "and "
                                                                                      "t.data_"
                                                                                      "baixa_perda "
                                                                                      "is "
                                                                                      "nul"
                                                                                      "l" NOT_LINKED_TO_CANCELLED
                                                                                      "   and "
                                                                                      "(((i.codigo_"
                                                                                      "instrucao_"
                                                                                      "cobranca = "
                                                                                      "p.instrucao_"
                                                                                      "integral_"
                                                                                      "deposito"
                                                                                      "          "
                                                                                      "or "
                                                                                      "i.codigo_"
                                                                                      "instrucao_"
                                                                                      "cobranca = "
                                                                                      "p.codigo_"
                                                                                      "instrucao_"
                                                                                      "integral)"
                                                                                      "         "
                                                                                      "and not "
                                                                                      "exists "
                                                                                      "(" RECEIPT_WITH_DISCOUNT("norva_fin.recebimento_titulo") "          union all " RECEIPT_WITH_DISCOUNT("norva_fin.recebimento_titulo_cheque") "          union all " RECEIPT_WITH_DISCOUNT(
                                                                                          "norva_"
                                                                                          "fin."
                                                                                          "recebime"
                                                                                          "nto_"
                                                                                          "fatura") "))"
                                                                                                    "     or (i.codigo_instrucao_cobranca <> nvl(p.instrucao_integral_deposito,0)"
                                                                                                    "         and i.codigo_instrucao_cobranca <> nvl(p.codigo_instrucao_integral,0)"
                                                                                                    "         and ic.campo_modificacao = 'A'))"
                                                                                                    " group by t.sequencial_titulo_receber) b"
                                                                                                    " on b.sequencial_titulo_receber = a.sequencial_titulo_receber"},
    {"Qr_Pagamento",
     "select nvl(sum(x.acrescimo),0) PAGAMENTO_ACRESCIMO, nvl(sum(x.desconto),0)"
     " PAGAMENTO_DESCONTO from ("
     " select trunc(nvl(pag.acrescimo1,0) + nvl(pag.acrescimo2,0), 2) acrescimo,"
     "  trunc(nvl(pag.desconto1,0) + nvl(pag.desconto2,0), 2) desconto"
     "  from norva_fin.titulo_pagar tit"
     "  join norva_fin.especie_titulo e on e.sequencial_especie_titulo = "
     "tit.sequencial_especie_titulo"
     "  join norva_fin.pagamento_titulo pag on pag.sequencial_titulo_pagar = "
     "tit.sequencial_titulo_pagar"
     " where pag.data <= :data_base and pag.data between :data_inicial and "
     ":data_final" PAYABLE_FILTERS " union all"
     " select trunc(nvl(pag.acrescimo1,0) + nvl(pag.acrescimo2,0), 2),"
     "  trunc(nvl(pag.desconto1,0) + nvl(pag.desconto2,0), 2)"
     "  from norva_fin.titulo_pagar tit"
     "  join norva_fin.especie_titulo e on e.sequencial_especie_titulo = "
     "tit.sequencial_especie_titulo"
     "  join norva_fin.pagamento_fatura pag on pag.sequencial_titulo_pagar = "
     "tit.sequencial_titulo_pagar"
     "  join norva_fin.tipo_baixa tb on tb.codigo_tipo_baixa = pag.codigo_tipo_baixa"
     " where tb.tipo <> 'V' and pag.data <= :data_base"
     "   and pag.data between :data_inicial and :data_final" PAYABLE_FILTERS " union all"
     " select tit.taxa_boleto, 0 from norva_fin.titulo_pagar tit"
     "  join norva_fin.especie_titulo e on e.sequencial_especie_titulo = "
     "tit.sequencial_especie_titulo"
     " where tit.abatimento > 0 and tit.data_emissao <= :data_base"
     "   and tit.data_emissao between :data_inicial and :data_final" PAYABLE_FILTERS ") x"},
    {"Qr_DespesaContabil",
     "select despesas.codigo_empenho CODIGO_EMPENHO, despesas.conta_contabil CONTA_CONTABIL,"
     " despesas.valor VALOR, despesas.valor_total_despesas VALOR_TOTAL,"
     " round(((despesas.valor/despesas.valor_total_despesas)*100),3) PERCENTUAL from ("
     " select e.codigo_empenho, e.descricao conta_contabil, nvl(sum(mv.valor),0) valor,"
     "  sum(nvl(sum(mv.valor),0)) over () valor_total_despesas from (" EXPENSE_BRANCH(
         "norva_fin.pagamento_titulo",
         "") " union all" EXPENSE_BRANCH("norva_fin.pagamento_fatura",
                                         "   and p.codigo_tipo_baixa not in (select "
                                         "tb.codigo_tipo_baixa"
                                         "        from norva_fin.tipo_baixa tb where tb.tipo = "
                                         "'N')") " ) mv left join norva_ger.empenho e on "
                                                 "e.codigo_empenho = mv.codigo_empenho"
                                                 " where mv.valor > 0"
                                                 "   and not exists (select 1 from "
                                                 "norva_fin.item_conversao_pagar ic"
                                                 "        join norva_fin.conversao_titulo_pagar ct "
                                                 "on ct.sequencial_conversao = "
                                                 "ic.sequencial_conversao"
                                                 "       where ic.sequencial_titulo_origem = "
                                                 "mv.sequencial_titulo_pagar"
                                                 "         and ct.data <= :data_base)"
                                                 "   and nvl(e.codigo_empenho,0) = "
                                                 "decode(nvl(:codigo_empenho,0),0,nvl(e.codigo_"
                                                 "empenho,0),"
                                                 "       :codigo_empenho)"
                                                 "   and (e.codigo_empenho is null or "
                                                 "e.codigo_empenho not in (select numero"
                                                 "        from norva.clausula_in c where c.chave = "
                                                 "2))"
                                                 " group by e.codigo_empenho, e.descricao) despesas"
                                                 " order by despesas.codigo_empenho, "
                                                 "despesas.conta_contabil"},
    {"Qr_LucroBrutoAtualizado",
     "select nvl(:lucro_bruto,0) LUCRO_BRUTO, nvl(:lucro_bruto,0) - nvl(:desconto_cliente,0)"
     " + nvl(:juros_cliente,0) + nvl(:desconto_fornecedor,0) - nvl(:juros_fornecedor,0)"
     " LUCRO_BRUTO_ATUALIZADO from norva.dual"},
    {"Qr_LucroLiquido",
     "select :lucro_bruto LUCRO_BRUTO, nvl(:lucro_bruto,0) - nvl(:total_despesas,0) LUCRO_LIQUIDO,"
     " nvl(:lucro_bruto,0) - nvl(:total_despesas,0) TRANSF_LUCROS_PREJUIZOS, 0"
     " SALDO_APURADO_PERIODO, decode(nvl(:valor_Venda,0),0,0,(nvl(:lucro_bruto,0) -"
     " nvl(:total_despesas,0)) / :valor_Venda * 100) PERC_SOBRE_FATURAMENTO from norva.dual"},
};

#define ACCOUNT_OF_COMPANY                                                                      \
    " where ((c.codigo_empresa = :codigo_empresa)or c.codigo_empresa in (select codigo_empresa" \
    "   from NORVA_FIS.FILIAL where codigo_empresa_filial = :codigo_empresa))"

#define COMPANY_LIST                                                                             \
    "select codigo_empresa, '('||to_char(codigo_empresa,'00')||') '||razao_social razao_social," \
    " razao_social descricao from NORVA_FIS.EMPRESA"                                             \
    " where NORVA.PERMISSAO_EMPRESA(codigo_empresa) = 1"

const std::vector<ModuleStatement> kWindowStatements = {
    {"TakeSessionParams select",
     "select * from norva.norva_session where name like '*BDE*%' order by n_value"},
    {"TakeSessionParams delete", "delete norva.norva_session where name like '*BDE*%'"},
    {"SET_NLS_PARAMETERS", "BEGIN NORVA.SET_NLS_PARAMETERS; END;"},
    {"SET_EMPRESA", "BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"},
    {"CompanyNameOrAll",
     "select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"},
    {"LoadCompanyLogo",
     "SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"},
    {"CurrentDbUser", "select user \"USER\" from dual"},
    {"CurrentCompanyCode", "select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual"},
    {"ServerDateTime", "SELECT SYSDATE \"Data\" FROM DUAL"},
    {"ClearInList", "DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave"},
    {"AddInListValue number",
     "INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )"},
    {"AddInListValue text",
     "INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( :CHAVE , :DADOS )"},
    {"Q_Empresa", COMPANY_LIST " order by codigo_empresa"},
    {"Q_EmpresaLocal",
     "select 0 codigo_empresa, ' <Todas>' razao_social, ' <Todas>' descricao from NORVA.DUAL"
     " union all " COMPANY_LIST " order by 1"},
    {"LoadCompanyWarehouses",
     "select a.codigo_almoxarifado, a.nome from NORVA_MAT.ALMOXARIFADO a"
     " where NORVA.PERMISSAO_EMPRESA(a.codigo_empresa) = 1 and a.ativo = 1"
     "   and a.codigo_empresa = decode(nvl(:codigo_empresa,0),0,a.codigo_empresa,:codigo_empresa)"
     " order by a.codigo_almoxarifado"},
    {"Account check",
     "select c.conta, c.classificacao, c.descricao, c.ativa,"
     " NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(c.codigo_conta_contabil) possui_filhos"
     " from NORVA_FIS.CONTA_CONTABIL c" ACCOUNT_OF_COMPANY " and c.conta = :conta"},
    {"Family check",
     "select f.codigo_familia, f.nome from NORVA_MAT.FAMILIA f"
     " where f.codigo_familia = :codigo_familia"},
    {"Group check",
     "select g.codigo_grupo, g.nome, g.codigo_familia, g.ativo from NORVA_MAT.GRUPO g"
     " where g.codigo_familia = decode(nvl(:codigo_familia,0),0,g.codigo_familia,:codigo_familia)"
     "   and g.codigo_grupo = :codigo_grupo"},
    {"Account lookup",
     "SELECT * FROM (select c.conta \"Conta\", c.classificacao \"Classificação\","
     " c.descricao \"Descrição\" from NORVA_FIS.CONTA_CONTABIL c" ACCOUNT_OF_COMPANY
     " and norva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0"
     " and c.ativa = 1)\n/* Clausula WHERE */\n/* Clausula ORDER BY */\norder by 1"},
    {"Family lookup",
     "select f.codigo_familia \"Código\", f.nome \"Descrição\" from NORVA_MAT.FAMILIA f"
     " where exists (select 1 from NORVA_MAT.V_MATERIAL vm where vm.codigo_familia ="
     " f.codigo_familia and vm.tipo_material = 'P') union all select 0, '<Todas>' from NORVA.DUAL"},
    {"Group lookup",
     "select g.codigo_grupo \"Código\", g.nome \"Descrição\" from NORVA_MAT.GRUPO g"
     " left join NORVA_MAT.FAMILIA f on f.codigo_familia = g.codigo_familia"
     " where g.ativo = 1 and exists (select 1 from NORVA_MAT.V_MATERIAL vm"
     "  where vm.codigo_grupo = g.codigo_grupo and vm.codigo_familia = g.codigo_familia"
     "    and vm.tipo_material <> 'P') and g.codigo_familia = 7"
     " union all select 0, '<Todos>' from NORVA.DUAL"},
    {"Warehouse list lookup",
     "select a.codigo_almoxarifado \"Código\", a.nome \"Descrição\" from NORVA_MAT.ALMOXARIFADO a"
     " where a.ativo = 1 and NORVA.PERMISSAO_EMPRESA(a.codigo_empresa) = 1"
     "   and not exists (select 1 from NORVA.CLAUSULA_IN c where c.chave = 1"
     "        and c.numero = a.codigo_almoxarifado) and a.codigo_empresa = 1"
     " order by a.codigo_almoxarifado"},
    {"Category list lookup",
     "select c.sequencial_categoria_entrada \"Código\", c.descricao \"Descrição\""
     " from NORVA_MAT.CATEGORIA_NOTA_ENTRADA c where c.ativa = 1"
     "   and not exists (select 1 from NORVA.CLAUSULA_IN x where x.chave = 4"
     "        and x.numero = c.sequencial_categoria_entrada)"
     " order by c.sequencial_categoria_entrada"},
    {"Excluded group list lookup",
     "select g.codigo_grupo \"Código\", g.nome \"Descrição\", f.nome from NORVA_MAT.GRUPO g"
     " left join NORVA_MAT.FAMILIA f on f.codigo_familia = g.codigo_familia"
     " where g.ativo = 1 and not exists (select 1 from NORVA.CLAUSULA_IN x where x.chave = 3"
     "   and x.numero = g.codigo_grupo) and g.codigo_grupo <> 0"
     " order by g.codigo_familia, g.codigo_grupo"},
    {"MENSAGEM_ERRO", "select norva.pkg_erro.mensagem_erro(:1) mensagem from dual"},
    {"grava_inconsistencia",
     "BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"},
    {"Q_Inconsistencia",
     "select i.*, substr(i.descricao_erro, 1, 250) descricao"
     " from norva_fis.inconsistencia_contabilizacao i order by i.data, i.especie"},
    {"zera_inconsistencia",
     "BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
     "NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"},
};

pdb::ParamMap modulePlausibleParams(const QDate& first, const QDate& last) {
    using pdb::ParamValue;
    const auto day = [](const QDate& d) { return ParamValue::fromDateTime(QDateTime(d, QTime())); };
    return {
        {"data_inicial", day(first)},
        {"data_final", day(last)},
        {"data_base", day(last.addDays(10))},
        {"codigo_empresa", ParamValue::fromFloat(1)},
        {"codigo_empresa_local", ParamValue::fromFloat(0)},
        {"codigo_familia", ParamValue::fromFloat(0)},
        {"codigo_grupo", ParamValue::fromFloat(0)},
        {"codigo_empenho", ParamValue::fromFloat(0)},
        {"tipo", ParamValue::fromText("P")},
        {"tipo_data", ParamValue::fromText("V")},
        {"lucro_bruto", ParamValue::fromFloat(1000)},
        {"desconto_cliente", ParamValue::fromFloat(100)},
        {"juros_cliente", ParamValue::fromFloat(20)},
        {"desconto_fornecedor", ParamValue::fromFloat(30)},
        {"juros_fornecedor", ParamValue::fromFloat(10)},
        {"total_despesas", ParamValue::fromFloat(500)},
        {"valor_venda", ParamValue::fromFloat(4000)},
        {"empresa", ParamValue::fromFloat(1)},
        {"chave", ParamValue::fromInteger(9)},
        {"dados", ParamValue::fromText("17")},
        {"conta", ParamValue::fromFloat(10)},
        {"1", ParamValue::fromText("ORA-00942: table or view does not exist")},
    };
}
